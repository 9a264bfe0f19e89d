#!/usr/bin/env bash
# Benchmark: how often an idle game wakes up. Counts the game's context
# switches over a quiet span, first with the beam timer stopped, then running.
# Usage: bench/idle_wakeups.sh [seconds]   (after scripts/build.sh)
here=$(cd "$(dirname "$0")" && pwd)
export GAME=${GAME:-$here/../build/Kunoferch}
export SEND_CLOSE=${SEND_CLOSE:-$here/../build/tests/send_close}
source "$here/../tests/e2e/lib.sh"
span=${1:-5}

switches() {
  awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$GAME_PID/status"
}

measure() {
  local before after
  before=$(switches)
  sleep "$span"
  after=$(switches)
  echo "$1: $((after - before)) wakeups in ${span} s"
}

start_xvfb
start_game
game=$(await_window "Kuno Ferch")
keys_to "$(await_window Kunoferch)" Return  # the greeting
measure "beam timer stopped"
keys_to "$game" space
measure "beam timer running (one tick a second)"
"$SEND_CLOSE" "$game"
expect_exit 0
