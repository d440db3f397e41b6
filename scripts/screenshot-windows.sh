#!/usr/bin/env bash
# Takes docs/window-windows.png (the Japanese edition) or, with "en",
# docs/window-windows-en.png (the English one): qrcode.exe under Wine (its
# own desktop window, so that Wine draws the title bar) on Xvfb in a
# locale of that language, with a Japanese text beside a copy of the
# executable. Needs the Windows build first (./test.sh, or
# scripts/build.sh build-windows with the toolchain file).
# Usage: scripts/screenshot-windows.sh [ja|en]
set -euo pipefail
cd "$(dirname "$0")/.."
language=${1:-ja}
case "$language" in
  ja) locale=ja_JP.UTF-8 picture=docs/window-windows.png ;;
  en) locale=en_US.UTF-8 picture=docs/window-windows-en.png ;;
  *) echo "usage: $0 [ja|en]"; exit 2 ;;
esac
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=$locale
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
cp build-windows/bin/qrcode.exe "$work/"
printf '\xEF\xBB\xBFhttps://example.com/\xE5\x93\x81\xE7\x95\xAA/QR-42\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88' \
  > "$work/QRCodeTextTemp.txt"
(cd "$work" && xvfb-run -a -s "-screen 0 640x640x24" bash -c '
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1; /usr/lib/wine/wineserver -w
  /usr/lib/wine/wine64 explorer /desktop=QRCODE,640x640 qrcode.exe >/dev/null 2>&1 &
  sleep 15
  xwd -root -silent | convert xwd:- -trim +repage window.png')
cp "$work/window.png" "$picture"
echo "$picture written"
