#!/usr/bin/env bash
# Builds the game (no test suites) and starts it. Without a display it plays
# a short scripted round on a virtual display instead and says where its
# screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build bash scripts/build.sh --game
echo "The game is $(pwd)/build/Kunoferch"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to show the game on; playing a short scripted round on a virtual display instead."
  exec bash scripts/demo_round.sh
fi
exec ./build/Kunoferch
