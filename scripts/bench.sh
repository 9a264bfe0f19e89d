#!/usr/bin/env bash
# Builds the Release tree build-bench/ (or $BUILD_DIR) and measures the game
# against a bare SDL2 program on a private Xvfb: instructions of a repaint, a
# key step and the start-up (callgrind), system calls per timer tick, wake-ups
# and peak memory, then the headless figures. Prints Markdown tables.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh bench
build="${BUILD_DIR:-build-bench}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target Kunoferch bare_sdl headless_bench send_close
GAME=$build/Kunoferch BARE_SDL=$build/bench/bare_sdl HEADLESS_BENCH=$build/bench/headless_bench \
  SEND_CLOSE=$build/tests/send_close exec bash bench/against_bare_sdl.sh
