#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout (clang-format),
# builds, and runs every test: once in a release
# build, once in the Windows build (cross-built with mingw-w64, run under
# Wine), once built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer; then each fuzz target of the readers of
# outside files for 12 s from that build; last the release packages
# (dist/), made and checked.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests

# The layout of every source as .clang-format says, checked before anything is built.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DQRCODE_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

windows_start=$SECONDS
scripts/build.sh build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DQRCODE_WERROR=ON -DQRCODE_PARITY_CLI="$PWD/build/bin/qrcode-cli"
scripts/wine-tests.sh build-windows
echo "Windows stage (build and tests under Wine): $((SECONDS - windows_start)) s"

# One clang build with AddressSanitizer and UndefinedBehaviorSanitizer
# serves both the tests and the fuzz targets (the same flags as
# scripts/fuzz.sh gives its own build), so the units are compiled once.
scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_COMPILER=clang++ \
  -DQRCODE_SANITIZE=ON -DQRCODE_FUZZ=ON -DQRCODE_BUILD_BENCH=OFF -DQRCODE_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
scripts/fuzz.sh 12 build-sanitize

# The release packages, made and tried as a user would.
scripts/package.sh
scripts/package-check.sh
