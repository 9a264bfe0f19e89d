#!/usr/bin/env bash
# Cross-builds the game for Windows with MinGW-w64 into build-windows/ (or
# $BUILD_DIR), statically linked, with its unit tests; `ctest --test-dir
# build-windows` runs them under Wine. Extra arguments go to CMake.
# With --release first it makes the release for players too, in
# build-windows/release/: the program stripped with its licences, its setup
# program (NSIS) and a zip of them.
#   bash scripts/build_windows.sh [--release] [CMAKE-ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
release=
if [ "${1:-}" = --release ]; then
  release=yes
  shift
fi
bash scripts/setup.sh windows
build="${BUILD_DIR:-build-windows}"
host="${HOST_BUILD_DIR:-build-host}"

# The picture converter runs while the game is built, and the end-to-end
# tests' X11 helpers while they run: made for this machine.
bash scripts/host_tools.sh convert_picture send_close key_burst

# FreeType's sources, from Debian's source package through this machine's
# own package sources (no FreeType is packaged for MinGW-w64).
freetype="$build/freetype-src"
bash scripts/debian_source.sh freetype "$freetype"

cmake -S . -B "$build" --toolchain cmake/MinGW-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKUNO_HOST_CONVERT_PICTURE="$PWD/$host/toolkit/convert_picture" \
  -DKUNO_HOST_SEND_CLOSE="$PWD/$host/tests/e2e/send_close" -DKUNO_HOST_KEY_BURST="$PWD/$host/tests/e2e/key_burst" \
  -DKUNO_FREETYPE_SOURCE="$PWD/$freetype" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -n "$release" ]; then
  cmake --build "$build" --target release
  echo "The release is in $build/release/:"
  (cd "$build/release" && ls -1 ./*.exe ./*.zip | sed 's|^\./|  |')
fi
