#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a fixed
# time (default 20 s) from a copy of its seed corpus. A crash, a leak or a
# sanitizer report fails the run; the reproducer is kept in
# build-fuzz/crashes/. Prints each target's runs and inputs per second.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
targets=(
  "fuzz_drawing_reader tests/drawing/fuzz-seeds"
  "fuzz_grid_reader tests/qrcode/fuzz-seeds"
  "fuzz_batch_input tests/cli/fuzz-seeds"
  "fuzz_profile tests/app/fuzz-seeds/profile"
  "fuzz_text_file tests/app/fuzz-seeds/text-file"
)
names=()
for entry in "${targets[@]}"; do names+=("${entry%% *}"); done
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQRCODE_FUZZ=ON \
  -DQRCODE_BUILD_BENCH=OFF -DQRCODE_WERROR=ON > build-fuzz.log 2>&1 || { cat build-fuzz.log; exit 1; }
cmake --build build-fuzz -j "$(nproc)" --target "${names[@]}" >> build-fuzz.log 2>&1 || { tail -50 build-fuzz.log; exit 1; }
rm -f build-fuzz.log
mkdir -p build-fuzz/crashes
failed=0
for entry in "${targets[@]}"; do
  name=${entry%% *} seeds=${entry#* }
  corpus=$(mktemp -d)
  cp "$seeds"/* "$corpus"/
  log=build-fuzz/$name.log
  if build-fuzz/bin/"$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix=build-fuzz/crashes/"$name"- "$corpus" > "$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1 | awk '{print $2, $5}')
    read -r count took <<< "$runs"
    echo "$name: $count runs in $took s, $(( count / (took > 0 ? took : 1) )) inputs per second"
  else
    echo "$name: FAILED, reproducer in build-fuzz/crashes/"; tail -30 "$log"; failed=1
  fi
  rm -rf "$corpus"
done
exit $failed
