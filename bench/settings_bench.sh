#!/usr/bin/env bash
# The real window (offscreen) started beside a 95 MB settings file of short
# comment lines whose [CADApplications] section (32 entries) stands at its
# end, and ended by SIGTERM as soon as it catches the signal (its start-up
# done): the start-up's reads and the close's one save. Three runs; prints
# the median time and the peak memory (GNU time).
# Usage: bench/settings_bench.sh [build/bin/qrcode]
set -euo pipefail
window=$(realpath "${1:-build/bin/qrcode}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/qrcode.ini" <<'PY'
import sys
line = b"; short comment line\r\n"
with open(sys.argv[1], "wb") as f:
    f.write(b"[QRCODE]\r\nVersion=3\r\n")
    f.write(line * (95 * 1024 * 1024 // len(line)))
    f.write(b"[CADApplications]\r\n")
    for i in range(32):
        f.write(b"App%d=Prog%d.Application\r\n" % (i, i))
PY
cp "$work/qrcode.ini" "$work/original.ini"
# Whether process $1 catches SIGTERM (bit 15 of SigCgt).
catches_term() { [ -r "/proc/$1/status" ] && (( (0x$(awk '/^SigCgt/ {print $2}' "/proc/$1/status") >> 14) & 1 )); }
times=() peak=0
for run in 1 2 3; do
  cp "$work/original.ini" "$work/qrcode.ini"
  cp "$window" "$work/qrcode"
  start=$(date +%s%N)
  (cd "$work" && QT_QPA_PLATFORM=offscreen XDG_STATE_HOME="$work/state" \
     exec /usr/bin/time -f "%M" -o "$work/time" ./qrcode > /dev/null 2>&1) &
  runner=$!
  for _ in $(seq 1 6000); do
    child=$(pgrep -P "$runner" -x qrcode || pgrep -f "^./qrcode$" -n || true)
    if [ -n "$child" ] && catches_term "$child"; then kill -TERM "$child"; break; fi
    sleep 0.01
  done
  wait "$runner" || true
  end=$(date +%s%N)
  times+=("$(( (end - start) / 1000000 ))")
  kb=$(cat "$work/time"); (( kb > peak )) && peak=$kb
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
echo "95 MB settings, section at the end: start and close $median ms (median of 3), peak $(( peak / 1024 )) MB"
