#!/usr/bin/env bash
# Benchmark: what drawing through the accelerated renderer on Wayland (Mesa's
# llvmpipe without a GPU) costs against the software surface on X11. The game
# runs under a private Xvfb, then under a private headless sway; for each:
# instructions from the start to the greeting drawn (callgrind, all threads),
# CPU time, threads and peak memory once it is up, then wake-ups and CPU time
# over a quiet span with the beam timer stopped and running. Prints a
# Markdown table.
# Usage: bench/wayland_cost.sh   with GAME, WAYLAND_INPUT and SEND_CLOSE set
# (ctest -R bench.wayland_cost -V sets them). BENCH_SHORT=1: one-second
# spans, to see it run to its table.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh"
source "$here/../tests/e2e/wayland_lib.sh"
source "$here/measure.sh"
SPAN=${BENCH_SPAN:-10}  # seconds of each quiet span
[ -z "${BENCH_SHORT:-}" ] || SPAN=1
export LANG=C.UTF-8
unset LC_ALL

# Context switches of all the program's threads so far.
all_switches() {
  cat /proc/"$GAME_PID"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }'
}

# Wake-ups and CPU seconds over the span, as "N T".
quiet_span() {
  local switches_before ticks_before
  switches_before=$(all_switches)
  ticks_before=$(cpu_ticks)
  sleep "$SPAN"
  echo "$(($(all_switches) - switches_before)) $(awk -v t=$(($(cpu_ticks) - ticks_before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", t / hz }')"
}

# The figures on the window system just started, into the array named $1.
measure_here() {
  local -n figures=$1
  game_startup
  figures[startup]=$(awk -v n="$result" 'BEGIN { printf "%.1f M", n / 1e6 }')
  launch "$GAME"
  local box
  box=$(await_window Kunoferch)
  await_settled
  figures[cpu]=$(awk -v t="$(cpu_ticks)" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f s", t / hz }')
  figures[threads]=$(find "/proc/$GAME_PID/task" -mindepth 1 -maxdepth 1 | wc -l)
  figures[rss]="$(peak_rss_mib) MiB"
  keys_to "$box" Return
  wait_until 20 eval '[ -z "$(window_named Kunoferch)" ]' || fail "the greeting stays open"
  await_settled
  figures[stopped]=$(quiet_span)
  local game
  game=$(await_window "Kuno Ferch")
  keys_to "$game" space
  await_settled
  figures[running]=$(quiet_span)
  keys_to "$game" alt+F4
  expect_exit 0
}

declare -A x11 wayland
start_xvfb
measure_here x11
stop_xvfb
start_sway
measure_here wayland

span() { read -r n t <<<"$1" && echo "$n wake-ups, $t s CPU"; }
echo "| figure | X11 (software surface) | Wayland (OpenGL, llvmpipe) |"
echo "|---|---|---|"
echo "| start-up to the greeting drawn (instructions) | ${x11[startup]} | ${wayland[startup]} |"
echo "| CPU time until the greeting is up | ${x11[cpu]} | ${wayland[cpu]} |"
echo "| threads | ${x11[threads]} | ${wayland[threads]} |"
echo "| peak RSS | ${x11[rss]} | ${wayland[rss]} |"
echo "| ${SPAN} s idle, beam timer stopped | $(span "${x11[stopped]}") | $(span "${wayland[stopped]}") |"
echo "| ${SPAN} s idle, beam timer running | $(span "${x11[running]}") | $(span "${wayland[running]}") |"
