#!/usr/bin/env bash
# Benchmark: how often an idle game wakes up and what CPU time it takes.
# Counts the context switches of all the game's threads and their CPU time
# over a quiet span, first with the beam timer stopped, then running.
# Usage: bench/idle_wakeups.sh [seconds]   (after scripts/build.sh; for the
# Windows build under Wine, RUN_WITH=scripts/wine.sh GAME=build-windows/Kunoferch.exe).
# BENCH_SHORT=1 without seconds: one-second spans, to see it run to the end.
here=$(cd "$(dirname "$0")" && pwd)
export GAME=${GAME:-$here/../build/Kunoferch}
export SEND_CLOSE=${SEND_CLOSE:-$here/../build/tests/e2e/send_close}
source "$here/../tests/e2e/lib.sh"
span=10
[ -z "${BENCH_SHORT:-}" ] || span=1
span=${1:-$span}

switches() {
  cat /proc/"$GAME_PID"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }'
}

# User and system time of the whole process, in clock ticks.
cpu_ticks() {
  sed 's/.*) //' "/proc/$GAME_PID/stat" | awk '{ print $12 + $13 }'
}

measure() {
  local before after cpu_before cpu_after
  before=$(switches)
  cpu_before=$(cpu_ticks)
  sleep "$span"
  after=$(switches)
  cpu_after=$(cpu_ticks)
  awk -v what="$1" -v n=$((after - before)) -v t=$((cpu_after - cpu_before)) -v hz="$(getconf CLK_TCK)" \
    -v s="$span" 'BEGIN { printf "%s: %d wakeups, %.2f s CPU time in %d s\n", what, n, t / hz, s }'
}

start_xvfb
start_game
game=$(await_window "Kuno Ferch")
keys_to "$(await_window Kunoferch)" Return  # the greeting
wait_until 20 eval '[ -z "$(window_named Kunoferch)" ]' || fail "the greeting stays open"
measure "beam timer stopped"
keys_to "$game" space
measure "beam timer running (one tick a second)"
keys_to "$game" alt+F4
expect_exit 0
