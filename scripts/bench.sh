#!/usr/bin/env bash
# Builds the benchmarks' programs and runs every benchmark of bench/, each on
# a private display, printing their tables: the game against a bare SDL2
# program (instructions of a repaint, a key step and the start-up with
# callgrind, system calls per timer tick, wake-ups, peak memory, then the
# headless figures), an idle game's wake-ups, a burst of key presses, the
# cost of drawing on Wayland beside X11, the page's download and first frame
# beside a page that only shows its background, and the Windows game's
# memory and start-up against a bare Win32 program under Wine.
#   bash scripts/bench.sh [--short]
# The programs are built in build-bench/ (Release), or in $BUILD_DIR as that
# folder is configured already. --short runs each benchmark in its short
# mode, only to see it run to the end: its figures are rough.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") ;;
  --short) export BENCH_SHORT=1 ;;
  *)
    echo "usage: bash scripts/bench.sh [--short]" >&2
    exit 2
    ;;
esac
bash scripts/setup.sh bench
build="${BUILD_DIR:-build-bench}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target Kunoferch bare_sdl headless_bench key_counter send_close key_burst \
  wayland_input

export GAME=$build/Kunoferch SEND_CLOSE=$build/tests/e2e/send_close BUILD_DIR=$build
failed=()
run() {
  echo
  echo "## $1"
  local code=0
  env "${@:2}" || code=$?
  # 77: a benchmark that could not start its display or tools says why.
  [ "$code" -eq 0 ] || [ "$code" -eq 77 ] || failed+=("$1")
}
run "The game against a bare SDL2 program" BARE_SDL="$build/bench/bare_sdl" \
  HEADLESS_BENCH="$build/bench/headless_bench" bash bench/against_bare_sdl.sh
run "An idle game's wake-ups" bash bench/idle_wakeups.sh
run "A burst of key presses" bash bench/key_storm.sh
run "Drawing on Wayland beside X11" WAYLAND_INPUT="$build/tests/e2e/wayland_input" bash bench/wayland_cost.sh
# The browser build's, where there is one (scripts/build_web.sh).
run "The page's download and first frame" /usr/bin/python3 bench/web_first_frame.py "${WEB_BUILD_DIR:-build-web}"
# The Windows release against a bare Win32 program under Wine, in the cross
# build (bash scripts/build_windows.sh makes it), when there is one.
windows_build="${WINDOWS_BUILD_DIR:-build-windows}"
if [ -f "$windows_build/CTestTestfile.cmake" ]; then
  cmake --build "$windows_build" -j "$(nproc)" --target release bare_win32
  run "The Windows game against a bare Win32 program" ctest --test-dir "$windows_build" -L bench -V
else
  echo "bench: no cross build in $windows_build (bash scripts/build_windows.sh): the Windows figures are left out"
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "bench: failed: ${failed[*]}" >&2
  exit 1
fi
