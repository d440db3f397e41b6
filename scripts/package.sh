#!/usr/bin/env bash
# Makes the Windows archive from the Windows build (scripts/build.sh
# build-windows ...): dist/qrcode-<version>-windows-x64.zip with qrcode.exe,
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
cp "docs/使い方.html" docs/window-windows.png "docs/部屋一覧.csv" LICENSE "$stage/$name/"
scripts/third-party-notices.sh windows > "$stage/$name/THIRD-PARTY-NOTICES.txt"
# The guide names only files that are in the archive.
for linked in $(grep -o '\(src\|href\)="[^"#:]*"' "$stage/$name/使い方.html" | sed 's/.*="\(.*\)"/\1/'); do
  [ -e "$stage/$name/$linked" ] || { echo "the guide links to $linked, which is not in the archive" >&2; exit 1; }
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
