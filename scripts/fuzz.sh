#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a fixed time (default 20 s)
# from a copy of its seed corpus. A crash, a leak or a sanitizer report
# fails the run; the reproducer is kept in the build's crashes/ folder.
# Prints each target's runs and inputs per second.
# The build is build-fuzz/, configured here; or a build directory given as
# the second argument, already configured by clang with QRCODE_FUZZ=ON
# (test.sh's sanitizer build), where only the fuzz targets are built.
# Usage: scripts/fuzz.sh [seconds] [build directory]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
dir=${2:-build-fuzz}
targets=(
  "fuzz_drawing_reader tests/drawing/fuzz-seeds"
  "fuzz_grid_reader tests/qrcode/fuzz-seeds"
  "fuzz_batch_input tests/cli/fuzz-seeds"
  "fuzz_profile tests/app/fuzz-seeds/profile"
  "fuzz_text_file tests/app/fuzz-seeds/text-file"
)
names=()
for entry in "${targets[@]}"; do names+=("${entry%% *}"); done
log=$(mktemp)
if [ $# -lt 2 ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQRCODE_FUZZ=ON \
    -DQRCODE_BUILD_BENCH=OFF -DQRCODE_WERROR=ON > "$log" 2>&1 || { cat "$log"; exit 1; }
elif ! grep -q '^QRCODE_FUZZ:BOOL=ON' "$dir/CMakeCache.txt" 2>/dev/null; then
  echo "$dir is not a build with QRCODE_FUZZ=ON"; exit 1
fi
cmake --build "$dir" -j "$(nproc)" --target "${names[@]}" >> "$log" 2>&1 || { tail -50 "$log"; exit 1; }
rm -f "$log"
mkdir -p "$dir"/crashes
# One target: a copy of its seeds, a fixed time, its figures or its report.
fuzz_one() {
  local name=$1 seeds=$2 corpus log runs count took
  corpus=$(mktemp -d)
  cp "$seeds"/* "$corpus"/
  log=$dir/$name.log
  if "$dir"/bin/"$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$dir"/crashes/"$name"- "$corpus" > "$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1 | awk '{print $2, $5}')
    read -r count took <<< "$runs"
    echo "$name: $count runs in $took s, $(( count / (took > 0 ? took : 1) )) inputs per second"
  else
    echo "$name: FAILED, reproducer in $dir/crashes/"; tail -30 "$log"; rm -rf "$corpus"; return 1
  fi
  rm -rf "$corpus"
}
export -f fuzz_one
export dir seconds
# As many targets at once as there are cores.
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -L 1 bash -c 'fuzz_one "$0" "$1"'
