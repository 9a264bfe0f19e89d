#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), passing extra arguments
# to CMake. With --game first, builds the game alone and installs only the
# packages the game needs: a new folder is configured without the test
# suites, one configured already (by the test command, say) keeps its
# settings and builds just the game in it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
task=test
settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON)
targets=()
if [ "${1:-}" = "--game" ]; then
  task=game
  settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF)
  [ -f "$build/CMakeCache.txt" ] && settings=()
  targets=(--target Kunoferch)
  shift
fi
bash scripts/setup.sh "$task"
cmake -S . -B "$build" "${settings[@]}" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
