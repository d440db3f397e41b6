#!/usr/bin/env bash
# Runs a Windows program under Wine with the screen at DPI pixels per inch
# (Wine's LogPixels for the user), and sets 96 again afterwards.
#   at-dpi.sh WINE DPI PROGRAM ARGS...
set -u
wine=$1 dpi=$2
shift 2
# Through a file, as scripts/wine-run.sh does: Wine's background processes
# keep a pipe open long after the program ends.
run() {
  local out status
  out=$(mktemp)
  "$wine" "$@" >"$out" 2>&1 </dev/null
  status=$?
  cat "$out"
  rm -f "$out"
  return $status
}
key='HKCU\Control Panel\Desktop'
run reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
trap 'run reg add "$key" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null' EXIT
run "$@"
