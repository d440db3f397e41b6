#!/usr/bin/env bash
# Writes the third-party notices a release of QRCODE carries, from the
# copyright files of the Debian packages the build uses (never from
# memory): for the Windows executables, the mingw-w64 runtime and
# winpthreads linked statically and the GCC runtime library exception of
# libstdc++ and libgcc; for the Linux package, Qt 6 (LGPL-3, linked
# dynamically), libpng and the GNU C library's iconv.
# Usage: scripts/third-party-notices.sh windows|linux > FILE
set -euo pipefail
doc=/usr/share/doc

# The standalone paragraph "License: NAME" of a DEP-5 copyright file: its
# first line and the indented text after it.
license() {
  awk -v name="License: $2" '
    BEGIN { RS = ""; FS = "\n" }
    $1 == name && NF > 1 { print; exit }' "$doc/$1/copyright"
}
# The paragraph of the Files a package's copyright names, with its copyright lines.
files() {
  awk -v pattern="$2" '
    BEGIN { RS = ""; FS = "\n" }
    $1 ~ "^Files: " && $0 ~ pattern { print; print ""; }' "$doc/$1/copyright"
}

echo "Third-party notices for QRCODE ($1)"
echo "Taken from the copyright files of the Debian packages the build used."
echo
case "$1" in
  windows)
    echo "== mingw-w64 runtime (linked statically into qrcode.exe and qrcode-cli.exe) =="
    echo "From $doc/mingw-w64-common/copyright:"
    echo
    files mingw-w64-common "mingw-w64-libraries/winpthreads"
    license mingw-w64-common expat
    echo
    awk 'BEGIN { RS = ""; FS = "\n" } $1 == "License: ZPL-2.1" { print; exit }' "$doc/mingw-w64-common/copyright"
    echo
    echo "== GCC runtime (libstdc++, libgcc; linked statically) =="
    echo "From $doc/gcc-mingw-w64-base/copyright: GPL-3 with the GCC Runtime Library Exception,"
    echo "which permits the propagation of the resulting executables under terms of our choice."
    echo
    awk '/^GCC RUNTIME LIBRARY EXCEPTION/ {f = 1} f {print} f && /requirements of the license of GCC\./ {exit}' \
      "$doc/gcc-mingw-w64-base/copyright"
    ;;
  linux)
    echo "== Qt 6 (qtbase; linked dynamically) =="
    echo "From $doc/libqt6core6/copyright: LGPL-3 or GPL-2. QRCODE links Qt's shared libraries"
    echo "unchanged; the Qt sources are those of the Debian package qt6-base."
    echo
    echo "== libpng (linked dynamically) =="
    license libpng16-16 libpng
    echo
    echo "== GNU C library (iconv; linked dynamically) =="
    echo "From $doc/libc6/copyright: LGPL-2.1 or later."
    ;;
  *) echo "usage: $0 windows|linux" >&2; exit 2 ;;
esac
