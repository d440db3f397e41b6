#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, only when missing;
# with --windows also what the Windows build and its tests under Wine need;
# with --tests everything ./test.sh needs (the Windows build, LibreCAD with
# pdftoppm and zbarimg for the printing test, clang for the fuzz targets,
# lintian for the Debian package).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libzbar-dev libqrencode-dev qrencode libpng-dev
  python3 python3-ezdxf python3-segno hyperfine
  qt6-base-dev fonts-noto-cjk
  locales
)
# The Windows build and its tests: the cross compiler, Wine and a display.
if [ "${1:-}" = "--windows" ] || [ "${1:-}" = "--tests" ]; then
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 xvfb xauth)
fi
# A real CAD program that prints to PDF, and the tools that read the print;
# clang with its runtimes for the fuzz targets (libFuzzer); clang-format for
# the layout check.
if [ "${1:-}" = "--tests" ]; then
  packages+=(librecad poppler-utils zbar-tools clang clang-format libclang-rt-14-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, for the test that numbers ignore the locale,
# and a Japanese one, in which Wine's ANSI code page is 932 (Shift JIS).
for wanted in de_DE ja_JP; do
  if ! locale -a 2>/dev/null | grep -qi "^${wanted}\.utf-\?8$"; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO sed -i "s/^# *${wanted}.UTF-8 UTF-8/${wanted}.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^${wanted}.UTF-8 UTF-8" /etc/locale.gen || echo "${wanted}.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
done
