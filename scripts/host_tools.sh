#!/usr/bin/env bash
# Builds the programs a cross build runs on this machine: the picture
# converter while the game is built, the end-to-end tests' X11 helpers while
# its tests run. They are made in $HOST_BUILD_DIR (default build-host/); a
# folder configured already, such as the test command's build/, is used as
# it is, so its objects serve both.
#   bash scripts/host_tools.sh TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
host="${HOST_BUILD_DIR:-build-host}"
if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKUNO_E2E_HELPERS=ON >/dev/null
fi
cmake --build "$host" -j "$(nproc)" --target "$@"
