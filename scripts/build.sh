#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), passing extra arguments
# to CMake. With --game first, builds the game alone: no test suites, and
# only the packages the game needs are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
task=test
testing=ON
targets=()
if [ "${1:-}" = "--game" ]; then
  task=game
  testing=OFF
  targets=(--target Kunoferch)
  shift
fi
bash scripts/setup.sh "$task"
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$testing" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
