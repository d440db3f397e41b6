#!/usr/bin/env bash
# Runs a Windows program under Wine (QRCODE_WINE, else Debian's wine64
# loader) with its output passed through a file: Wine's own background
# processes, started by the first program that needs them, inherit its
# descriptors and keep them open long after it ends, and a pipe kept open
# would leave its reader (CTest) waiting.
out=$(mktemp)
"${QRCODE_WINE:-/usr/lib/wine/wine64}" "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
