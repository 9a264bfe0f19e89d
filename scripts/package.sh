#!/usr/bin/env bash
# Builds the game alone and its Debian package, and says where the package is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
BUILD_DIR=build bash scripts/build.sh --game
rm -f build/kunoferch_*.deb
(cd build && cpack >/dev/null)
echo "The package is $(ls "$(pwd)"/build/kunoferch_*.deb)"
