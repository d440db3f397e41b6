#!/usr/bin/env bash
# Takes docs/window.png (the Japanese edition) or, with "en",
# docs/window-en.png (the English one): the window under Xvfb with a sample
# text beside a copy of the executable, on a system of that language.
# Needs a build (./run.sh or ./test.sh) first.
# Usage: scripts/screenshot.sh [ja|en]
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(xvfb xauth x11-apps imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
language=${1:-ja}
case "$language" in
  ja) locale=ja_JP.UTF-8 picture=docs/window.png ;;
  en) locale=en_US.UTF-8 picture=docs/window-en.png ;;
  *) echo "usage: $0 [ja|en]"; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/bin/qrcode "$work/"
printf '\xEF\xBB\xBFhttps://example.com/\xE5\x93\x81\xE7\x95\xAA/QR-42\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88' \
  > "$work/QRCodeTextTemp.txt"
# The window is centred on an 800 x 700 screen: client area at 265, 97.
(cd "$work" && LANG=$locale LANGUAGE= LC_ALL= LC_MESSAGES= xvfb-run -a -s "-screen 0 800x700x24" bash -c \
  './qrcode & sleep 3; xwd -root -silent | convert xwd:- -crop 270x506+265+97 +repage window.png; kill %1')
cp "$work/window.png" "$picture"
echo "$picture written"
