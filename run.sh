#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window (build/bin/qrcode).
# The command-line program is build/bin/qrcode-cli.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release > /dev/null
exec build/bin/qrcode "$@"
