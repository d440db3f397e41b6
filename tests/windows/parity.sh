#!/usr/bin/env bash
# qrcode-cli.exe under Wine writes the very bytes the Linux qrcode-cli
# writes: grid, info, SVG and DXF over a table of texts, and the script
# after the conversion into the ANSI code page (932 in a Japanese locale).
#   parity.sh LINUX_CLI WINDOWS_CLI WINE
set -uo pipefail
linux=$(realpath "$1") windows=$(realpath "$2") wine=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME LOCALE STDIN-FILE ARGS...: both programs, same arguments and input.
check() {
  local name=$1 locale=$2 input=$3
  shift 3
  LC_ALL=$locale "$linux" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err"
  local linux_status=$?
  LC_ALL=$locale "$wine" "$windows" "$@" <"$input" >"$work/windows.out" 2>"$work/windows.err"
  local windows_status=$?
  if [ "$linux_status" != "$windows_status" ]; then
    echo "FAIL $name: exit $linux_status on Linux, $windows_status on Windows"; failures=$((failures + 1)); return
  fi
  if [ "$locale" = ja_JP.UTF-8 ] && [[ " $* " == *" -f lsp "* ]]; then
    iconv -f UTF-8 -t CP932 "$work/linux.out" >"$work/linux.conv" || { echo "FAIL $name: not in CP932"; failures=$((failures + 1)); return; }
    mv "$work/linux.conv" "$work/linux.out"
  fi
  if cmp -s "$work/linux.out" "$work/windows.out"; then
    echo "ok   $name ($(wc -c <"$work/linux.out") bytes)"
  else
    echo "FAIL $name: outputs differ"; cmp "$work/linux.out" "$work/windows.out" | head -1; failures=$((failures + 1))
  fi
}

: >"$work/none"
printf 'HELLO WORLD 123' >"$work/ascii"
printf '日本語のテキスト、カタカナ　全角' >"$work/japanese"
printf 'line one\r\nline two\r\n' >"$work/crlf"
: >"$work/empty"
printf 'before\032after\r\n' >"$work/control"

for format in grid info svg dxf; do
  check "$format ascii argument" C.UTF-8 "$work/none" -f "$format" 'HELLO WORLD 123'
  check "$format japanese argument" C.UTF-8 "$work/none" -f "$format" '日本語のテキスト、カタカナ　全角'
  check "$format japanese on standard input" C.UTF-8 "$work/japanese" -f "$format"
  check "$format cr lf on standard input" C.UTF-8 "$work/crlf" -f "$format"
  check "$format empty text" C.UTF-8 "$work/empty" -f "$format"
  check "$format 0x1A on standard input" C.UTF-8 "$work/control" -f "$format"
  check "$format version 40 level H" C.UTF-8 "$work/ascii" -f "$format" -v 40 -l H
done
check "lsp ascii, code page 932" ja_JP.UTF-8 "$work/ascii" -f lsp --scale 2.5
check "lsp japanese name and text, code page 932" ja_JP.UTF-8 "$work/japanese" -f lsp --name 'ＱＲ_日本'
check "too long for version 1" C.UTF-8 "$work/japanese" -v 1 -l H
# Code page 932 the same on both: look-alikes (yen sign, em dash, wave
# dash), its own additions, characters it lacks; encodings 6 and 7.
for text in '価格 ¥1,200' '工期—6月' '10〜12時' '①番出口' '髙橋様' '𠮷野家' '会議室A-301' '全角ＡＢＣ１２３'; do
  for encoding in 6 7; do
    check "grid, encoding $encoding: $text" C.UTF-8 "$work/none" -f grid --encoding "$encoding" "$text"
  done
  check "info, encoding 6: $text" C.UTF-8 "$work/none" -f info --encoding 6 "$text"
done
# Read back as the characters, and names the CAD application refuses.
"$linux" -f dxf --encoding 6 -o "$work/japanese.dxf" '会議室A-301 ¥1,200 ①'
check "read back, encoding 6" C.UTF-8 "$work/none" --read "$work/japanese.dxf"
check "read back as JSON" C.UTF-8 "$work/none" --read "$work/japanese.dxf" -f info
check "name with a semicolon refused" ja_JP.UTF-8 "$work/none" -f lsp --name 'a;b' HELLO

# Many codes at once, from standard input: the same drawing, lines and messages.
printf 'name,text,level\nQR_A,HELLO,H\n部屋 101,"会議室\r\n101",\nPump-7,0123456789,Q\n' >"$work/batch"
printf 'A\tone\nno tab\nA\ttwo\n' >"$work/batch-bad"
check "batch dxf with layout" C.UTF-8 "$work/batch" --batch - -f dxf --layout 2 --scale 2.5
check "batch info, encoding 6" C.UTF-8 "$work/batch" --batch - -f info --encoding 6
check "batch lsp with layout, code page 932" ja_JP.UTF-8 "$work/batch" --batch - -f lsp --layout 2
check "batch with bad lines" C.UTF-8 "$work/batch-bad" --batch - -f dxf
if ! cmp -s "$work/linux.err" "$work/windows.err"; then
  echo "FAIL batch with bad lines: messages differ"; failures=$((failures + 1))
fi

# Output to a file with a Japanese name.
"$linux" -f dxf -o "$work/linux-出力.dxf" HELLO
(cd "$work" && LC_ALL=C.UTF-8 "$wine" "$windows" -f dxf -o 'windows-出力.dxf' HELLO >/dev/null 2>&1)
if cmp -s "$work/linux-出力.dxf" "$work/windows-出力.dxf"; then echo "ok   file with a Japanese name"; else echo "FAIL file with a Japanese name"; failures=$((failures + 1)); fi

# PNG: each build's own encoder (libpng, the Windows Imaging Component), the
# same pixels.
"$linux" -f png --module-px 3 -o "$work/linux.png" '日本 PNG'
(cd "$work" && LC_ALL=C.UTF-8 "$wine" "$windows" -f png --module-px 3 -o windows.png '日本 PNG' >/dev/null 2>&1)
pixels=$(dirname "$0")/png_pixels.py
if /usr/bin/python3 "$pixels" "$work/linux.png" >"$work/linux.pixels" && /usr/bin/python3 "$pixels" "$work/windows.png" >"$work/windows.pixels" &&
   cmp -s "$work/linux.pixels" "$work/windows.pixels"; then
  echo "ok   png pixels ($(wc -l <"$work/linux.pixels") rows)"
else
  echo "FAIL png pixels"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
