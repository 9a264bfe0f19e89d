#!/usr/bin/env bash
# Benchmark: what the game's own Wayland backend (shared-memory buffers)
# costs against SDL's software surface on X11. The game runs under a private
# Xvfb, then under a private headless sway; for each: instructions from the
# start to the greeting drawn (callgrind, all threads), CPU time, threads and
# peak memory once it is up, then wake-ups and CPU time over a quiet span with
# the beam timer stopped and running. Prints a Markdown table with the
# targets: start-up and CPU at most 1.5 times X11's, peak memory at most
# X11's + 4 MiB, one thread, no wake-up while the beam timer is stopped.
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
# The number in a figure ("26.5 M", "0.04 s", "15.0 MiB").
number() { echo "${1%% *}"; }
# "yes" or "no" for the awk condition $1 on a (Wayland's) and b (X11's).
met() { awk -v a="$(number "$2")" -v b="$(number "$3")" "BEGIN { print ($1) ? \"yes\" : \"no\" }"; }
ratio() { awk -v a="$(number "$1")" -v b="$(number "$2")" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }
echo "| figure | X11 (SDL, software surface) | Wayland (own backend, wl_shm) | Wayland / X11 | target | met? |"
echo "|---|---|---|---|---|---|"
echo "| start-up to the greeting drawn (instructions) | ${x11[startup]} | ${wayland[startup]} |" \
  "$(ratio "${wayland[startup]}" "${x11[startup]}") | <= 1.5x | $(met 'a <= 1.5 * b' "${wayland[startup]}" "${x11[startup]}") |"
echo "| CPU time until the greeting is up | ${x11[cpu]} | ${wayland[cpu]} |" \
  "$(ratio "${wayland[cpu]}" "${x11[cpu]}") | <= 1.5x | $(met 'a <= 1.5 * b' "${wayland[cpu]}" "${x11[cpu]}") |"
echo "| threads | ${x11[threads]} | ${wayland[threads]} | - | 1 | $(met 'a == 1' "${wayland[threads]}" 0) |"
echo "| peak RSS | ${x11[rss]} | ${wayland[rss]} |" \
  "$(awk -v a="$(number "${wayland[rss]}")" -v b="$(number "${x11[rss]}")" 'BEGIN { printf "%+.1f MiB", a - b }') |" \
  "<= X11 + 4 MiB | $(met 'a <= b + 4' "${wayland[rss]}" "${x11[rss]}") |"
echo "| ${SPAN} s idle, beam timer stopped | $(span "${x11[stopped]}") | $(span "${wayland[stopped]}") | - |" \
  "0 wake-ups | $(met 'a == 0' "${wayland[stopped]}" 0) |"
echo "| ${SPAN} s idle, beam timer running | $(span "${x11[running]}") | $(span "${wayland[running]}") | - | - | - |"
