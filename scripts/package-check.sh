#!/usr/bin/env bash
# Checks what scripts/package.sh made, as a user would use it: the Debian
# package passes lintian without errors and its files, extracted, run
# (qrcode-cli --help, the window offscreen); the Windows archive, unpacked
# into a folder with a Japanese name, runs qrcode-cli.exe and starts
# qrcode.exe under Wine (the Windows build's prefix, on a virtual display).
# Usage: scripts/package-check.sh [build-windows]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
version=$(sed -n 's/^#define QRCODE_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/Version.h")
deb=dist/qrcode_${version}_amd64.deb
zip=dist/qrcode-$version-windows-x64.zip
work=$(mktemp -d)
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges" > "$work/lintian" || true
if grep -q '^E:' "$work/lintian"; then fail "lintian: $(grep -c '^E:' "$work/lintian") errors"; cat "$work/lintian"; else
  echo "ok   lintian: $(grep -c '^W:' "$work/lintian" || true) warnings, no errors"; fi

for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-relro; do
  if grep -q "$tag" "$work/lintian"; then fail "lintian: $tag"; fi
done

dpkg-deb -x "$deb" "$work/deb"
for size in 16 24 32 48 64 128 256; do
  [ -f "$work/deb/usr/share/icons/hicolor/${size}x${size}/apps/qrcode.png" ] || fail "no ${size}x${size} icon"
done
if dpkg-deb -f "$deb" Recommends | grep -q fonts-noto-cjk; then echo "ok   a font with Japanese recommended"; else fail "no Japanese font recommended"; fi
if zcat "$work/deb/usr/share/man/man1/qrcode-cli.1.gz" | sed -n '/^\.SH SEE ALSO/,$p' | grep -qv 'qrcode\|SEE ALSO'; then
  fail "qrcode-cli(1) names in SEE ALSO what the package does not ship"; fi
for file in "使い方.html" Guide.html guide.css window-windows.png window-windows-en.png "部屋一覧.csv"; do
  [ -f "$work/deb/usr/share/doc/qrcode/$file" ] || fail "no $file in /usr/share/doc/qrcode"
done
for page in qrcode qrcode-cli; do
  for section in FILES EXAMPLES; do
    zcat "$work/deb/usr/share/man/man1/$page.1.gz" | grep -q "^\.SH $section" || fail "$page(1) has no $section"
  done
done
grep -q '^Keywords=.*QRコード' "$work/deb/usr/share/applications/qrcode.desktop" || fail "the desktop entry has no Keywords"
zcat "$work/deb/usr/share/man/ja/man1/qrcode.1.gz" | grep -q '^\.SH 説明' || fail "no Japanese qrcode(1) under /usr/share/man/ja"
if "$work/deb/usr/bin/qrcode-cli" --help | grep -q '^Usage: qrcode-cli'; then echo "ok   qrcode-cli --help from the package"; else fail "qrcode-cli from the package"; fi
status=0
HOME="$work/home" QT_QPA_PLATFORM=offscreen timeout 3 "$work/deb/usr/bin/qrcode" > "$work/window.log" 2>&1 || status=$?
if [ "$status" = 124 ]; then echo "ok   the packaged window starts and runs"; else fail "the packaged window ended with $status"; cat "$work/window.log"; fi

folder="$work/QRコード 配布"
mkdir -p "$folder"
python3 -c "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])" "$zip" "$folder"
unpacked="$folder/qrcode-$version-windows-x64"
if (cd "$unpacked" && /usr/lib/wine/wine64 qrcode-cli.exe --batch 部屋一覧.csv -f info 2>/dev/null | grep -q '"name":"会議室A-301"'); then
  echo "ok   qrcode-cli.exe from the archive, in a Japanese folder name, reads the sample"; else fail "qrcode-cli.exe from the archive"; fi
# Wine's desktop process started above has no display: ended first.
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
status=0
(cd "$unpacked" && timeout 15 xvfb-run -a /usr/lib/wine/wine64 qrcode.exe > "$work/wine-window.log" 2>&1) || status=$?
if [ "$status" = 124 ]; then echo "ok   qrcode.exe from the archive starts and runs"; else fail "qrcode.exe from the archive ended with $status"; cat "$work/wine-window.log"; fi
exit $failed
