#!/usr/bin/env bash
# Makes the release packages. The Windows archive from the Windows build
# (scripts/build.sh build-windows ...): dist/qrcode-<version>-windows-x64.zip with qrcode.exe,
# qrcode-cli.exe, the Japanese guide and its screenshot, a sample batch
# file, the licence and the third-party notices. The version is the
# build's one version number. Names are stored as UTF-8 (the zip's
# language flag), as Windows Explorer reads them.
# Usage: scripts/package.sh [build-windows]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
version=$(sed -n 's/^#define QRCODE_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/Version.h")
[ -n "$version" ] || { echo "no version in $build/generated/Version.h: build the Windows edition first" >&2; exit 1; }
name=qrcode-$version-windows-x64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name" dist
cp "$build/bin/qrcode.exe" "$build/bin/qrcode-cli.exe" "$stage/$name/"
cp "docs/使い方.html" docs/Guide.html docs/guide.css docs/window-windows.png docs/window-windows-en.png "docs/部屋一覧.csv" LICENSE \
  "$stage/$name/"
scripts/third-party-notices.sh windows > "$stage/$name/THIRD-PARTY-NOTICES.txt"
# The guides name only files that are in the archive.
for guide in "使い方.html" Guide.html; do
  for linked in $(grep -o '\(src\|href\)="[^"#:]*"' "$stage/$name/$guide" | sed 's/.*="\(.*\)"/\1/'); do
    [ -e "$stage/$name/$linked" ] || { echo "$guide links to $linked, which is not in the archive" >&2; exit 1; }
  done
done
rm -f "dist/$name.zip"
python3 - "$stage" "$name" "dist/$name.zip" <<'PY'
import os, sys, zipfile
stage, name, target = sys.argv[1:]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
    for file in sorted(os.listdir(os.path.join(stage, name))):
        archive.write(os.path.join(stage, name, file), name + "/" + file)
PY
echo "dist/$name.zip: $(stat -c %s "dist/$name.zip") bytes"
python3 -c "import zipfile,sys; [print('  %9d  %s' % (i.file_size, i.filename)) for i in zipfile.ZipFile(sys.argv[1]).infolist()]" "dist/$name.zip"

# The Debian package, from the Linux build (build/ unless QRCODE_LINUX_BUILD
# says otherwise): the window and the command line, the desktop entry with
# its icon, the man page made from the command line's own --help, the
# licence and the notices, the guide and the sample list; dependencies from dpkg-shlibdeps, and a font
# that holds Japanese recommended (the captions are Japanese).
linux=${QRCODE_LINUX_BUILD:-build}
deb=$(mktemp -d)
trap 'rm -rf "$stage" "$deb"' EXIT
root=$deb/root
install -d "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/applications" "$root/usr/share/man/man1" \
  "$root/usr/share/doc/qrcode"
install -m 755 "$linux/bin/qrcode" "$linux/bin/qrcode-cli" "$root/usr/bin/"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/qrcode" "$root/usr/bin/qrcode-cli"
install -m 644 app/linux/qrcode.desktop "$root/usr/share/applications/"
# The icon in the sizes of the desktop's icon theme.
python3 scripts/icon-sizes.py app/linux/qrcode.png "$root/usr/share/icons/hicolor"
find "$root/usr/share/icons" -type d -exec chmod 755 {} + && find "$root/usr/share/icons" -type f -exec chmod 644 {} +
"$linux/bin/qrcode-cli" --help | python3 scripts/help-to-man.py "$version" | gzip -9n > "$root/usr/share/man/man1/qrcode-cli.1.gz"
gzip -9nc app/linux/qrcode.1 > "$root/usr/share/man/man1/qrcode.1.gz"
# The Japanese translation, where man -L ja finds it.
install -d "$root/usr/share/man/ja/man1"
gzip -9nc app/linux/qrcode.ja.1 > "$root/usr/share/man/ja/man1/qrcode.1.gz"
chmod 644 "$root/usr/share/man/man1/"* "$root/usr/share/man/ja/man1/"*
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: qrcode"
  echo
  echo "Files: *"
  echo "Copyright: 2026 The QRCODE developers"
  echo "License: Expat"
  echo
  echo "License: Expat"
  sed -n '5,$p' LICENSE | sed 's/^$/./; s/^/ /'
} > "$root/usr/share/doc/qrcode/copyright"
scripts/third-party-notices.sh linux > "$root/usr/share/doc/qrcode/THIRD-PARTY-NOTICES"
printf 'qrcode (%s) unstable; urgency=low\n\n  * Release %s.\n\n -- QRCODE developers <qrcode@users.noreply.github.com>  %s\n' \
  "$version" "$version" "$(date -R -d @"${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}")" | gzip -9n > "$root/usr/share/doc/qrcode/changelog.gz"
# The guide with its picture and the sample list of rooms.
install -m 644 "docs/使い方.html" docs/Guide.html docs/guide.css docs/window-windows.png docs/window-windows-en.png "docs/部屋一覧.csv" \
  "$root/usr/share/doc/qrcode/"
chmod 644 "$root/usr/share/doc/qrcode/"*
# dpkg-shlibdeps reads a debian/control of its own.
mkdir -p "$deb/debian"
printf 'Source: qrcode\n\nPackage: qrcode\nArchitecture: amd64\n' > "$deb/debian/control"
depends=$(cd "$deb" && dpkg-shlibdeps -O root/usr/bin/qrcode root/usr/bin/qrcode-cli 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
cat > "$root/DEBIAN/control" <<CONTROL
Package: qrcode
Version: $version
Architecture: amd64
Maintainer: QRCODE developers <qrcode@users.noreply.github.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Recommends: fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic | fonts-takao-gothic
Section: graphics
Priority: optional
Homepage: https://github.com/qrcode-cad/qrcode
Description: QR Code blocks for CAD drawings
 Turns a text into a QR Code symbol (ISO/IEC 18004, with its own
 encoder), previews it and writes it as a block of filled squares for a
 CAD application: an AutoLISP script that defines and inserts the block,
 or a DXF file. The window has a Japanese user interface; qrcode-cli
 makes many codes at once from a CSV file and reads codes back from
 drawings.
CONTROL
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k 2 > DEBIAN/md5sums)
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
rm -f "dist/qrcode_${version}_amd64.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "dist/qrcode_${version}_amd64.deb" > /dev/null
echo "dist/qrcode_${version}_amd64.deb: $(stat -c %s "dist/qrcode_${version}_amd64.deb") bytes"
dpkg-deb -c "dist/qrcode_${version}_amd64.deb" | awk '{print "  " $3 "  " $6}'
