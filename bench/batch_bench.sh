#!/usr/bin/env bash
# qrcode-cli --batch to one DXF file: 1,000 and 10,000 codes of version 2 to
# 10 (bench/make_batch.py, fixed seed), three runs each; prints the median
# time, codes per second, the peak memory (GNU time) and the file's size.
# Usage: bench/batch_bench.sh [build/bin/qrcode-cli] [extra options...]
set -euo pipefail
cli=${1:-build/bin/qrcode-cli}
shift || true
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for count in 1000 10000; do
  python3 "$here/make_batch.py" "$count" > "$work/codes.tsv"
  times=()
  peak=0
  for run in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$cli" --batch "$work/codes.tsv" -f dxf -o "$work/codes.dxf" "$@"
    read -r seconds kilobytes < "$work/time"
    times+=("$seconds")
    (( kilobytes > peak )) && peak=$kilobytes
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
  size=$(stat -c %s "$work/codes.dxf")
  awk -v n="$count" -v s="$median" -v k="$peak" -v b="$size" 'BEGIN {
    printf "%6d codes: median %.2f s, %.0f codes/s, peak memory %.1f MB, DXF %.0f MB\n", n, s, n / s, k / 1024, b / 1048576 }'
done
