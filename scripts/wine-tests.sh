#!/usr/bin/env bash
# Runs the Windows build's tests under Wine, in a prefix made for this run
# and on a virtual display (the window calls need one). The prefix's first
# start goes on in the background after wineboot returns (its services are
# busy, and COM's running object table is not there yet): the run waits
# until every Wine process of it has ended. Then one wine server is kept
# for the whole run, started with its output in a file, so that it holds
# no pipe of CTest's open.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-windows}
shift || true
export WINEPREFIX="$PWD/$dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
wine=/usr/lib/wine/wine64 server=/usr/lib/wine/wineserver
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap '"$server" -k >/dev/null 2>&1 || true' EXIT
xvfb-run -a bash -c '
  set -e
  "$1" wineboot -i >"$2/wineboot.log" 2>&1
  "$0" -w
  "$0" -p >"$2/wineserver.log" 2>&1
  shift 2
  exec ctest --test-dir "'"$dir"'" --output-on-failure -j "$(nproc)" "$@"
' "$server" "$wine" "$dir" "$@"
