#!/usr/bin/env bash
# Builds the game for the browser with emscripten into build-web/ (or
# $BUILD_DIR), with its unit tests; `ctest --test-dir build-web` runs them
# under node. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
build="${BUILD_DIR:-build-web}"
host="${HOST_BUILD_DIR:-build-host}"
# emcc's optimiser runs its JavaScript tools with node, which finds Debian's
# packaged modules (acorn, terser) only there.
export NODE_PATH=/usr/share/nodejs

# The picture converter runs while the game is built: made for this machine.
bash scripts/host_tools.sh convert_picture

# FreeType's and zlib's sources, from Debian's source packages (neither is
# packaged for wasm, and emscripten's own ports need the network).
mkdir -p "$build"
bash scripts/debian_source.sh freetype "$build/freetype-src"
bash scripts/debian_source.sh zlib "$build/zlib-src"

# Test programs run under node; without the flag node 18's fetch makes
# emscripten's loader fetch the .wasm from a file path, which fails.
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -DKUNO_HOST_CONVERT_PICTURE="$PWD/$host/toolkit/convert_picture" \
  -DKUNO_FREETYPE_SOURCE="$PWD/$build/freetype-src" -DKUNO_ZLIB_SOURCE="$PWD/$build/zlib-src" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
