#!/usr/bin/env bash
# qrcode-cli --read over drawings of about 10 MB and 200 MB: a batch DXF of
# stacked symbols of version 2 to 10 (bench/make_batch.py, fixed seed), one
# block each; then over the drawings hostile to reading
# (bench/make_hostile_drawings.py: 256 k separate squares, near and far from
# the origin, 10 M touching squares and 1,000 wide hatches). Three runs each;
# prints the median time and the peak memory (GNU time) beside md5sum's time
# on the same file.
# Usage: bench/read_bench.sh [build/bin/qrcode-cli]
set -euo pipefail
cli=${1:-build/bin/qrcode-cli}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | sed -n 2p; }
# Reads the file three times (whatever its exit status) and prints one line.
measure() {
  local what=$1 file=$2 reads=() sums=() peak=0
  for run in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$cli" --read "$file" > /dev/null 2>&1 || true
    read -r seconds kilobytes < <(tail -1 "$work/time")
    reads+=("$seconds")
    (( kilobytes > peak )) && peak=$kilobytes
    /usr/bin/time -f "%e" -o "$work/time" md5sum "$file" > /dev/null
    sums+=("$(cat "$work/time")")
  done
  read_time=$(printf '%s\n' "${reads[@]}" | median)
  md5_time=$(printf '%s\n' "${sums[@]}" | median)
  size=$(stat -c %s "$file")
  awk -v w="$what" -v r="$read_time" -v m="$md5_time" -v k="$peak" -v b="$size" 'BEGIN {
    printf "%s, DXF %.1f MB: --read median %.2f s (md5sum %.2f s, %.1f x), peak memory %.1f MB\n",
           w, b / 1048576, r, m, (m > 0 ? r / m : 0), k / 1024 }'
}
for count in 60 1200; do
  python3 "$here/make_batch.py" "$count" > "$work/codes.tsv"
  "$cli" --batch "$work/codes.tsv" -f dxf -o "$work/codes.dxf"
  measure "$(printf '%5d symbols' "$count")" "$work/codes.dxf"
done
/usr/bin/python3 "$here/make_hostile_drawings.py" "$work"
measure "256 k separate squares" "$work/separate.dxf"
measure "256 k separate squares at 1e10" "$work/far.dxf"
measure "1,000 wide hatches" "$work/hatches.dxf"
measure "10 M touching squares" "$work/touching.dxf"
# A batch file of one 150 MB field: refused as soon as it is longer than any
# code can hold, never held whole.
python3 -c "import sys; sys.stdout.write('A\t' + 'x' * 150_000_000 + '\n')" > "$work/long.tsv"
/usr/bin/time -f "%e %M" -o "$work/time" "$cli" --batch "$work/long.tsv" -f info > /dev/null 2>&1 || true
read -r seconds kilobytes < <(tail -1 "$work/time")
awk -v s="$seconds" -v k="$kilobytes" 'BEGIN {
  printf "--batch with one 150 MB field: refused in %.2f s, peak memory %.1f MB\n", s, k / 1024 }'
