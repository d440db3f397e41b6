#!/usr/bin/env bash
# Runs a Windows program under Wine with the screen at DPI pixels per inch
# (Wine's LogPixels for the user), and sets 96 again afterwards.
#   at-dpi.sh WINE DPI PROGRAM ARGS...
set -u
export QRCODE_WINE=$1
dpi=$2
shift 2
run=$(dirname "$0")/../../scripts/wine-run.sh
key='HKCU\Control Panel\Desktop'
"$run" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
trap '"$run" reg add "$key" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null' EXIT
"$run" "$@"
