#!/usr/bin/env bash
# Benchmark: a burst of key presses sent through the X server at once, as
# fast as it takes them (Right and Left, press and release, in pairs). Reports
# how long the program takes to handle the whole burst and how many key-downs
# reached it. Usage: bench/key_storm.sh [pairs...]   (after scripts/build.sh,
# which makes the programs in BUILD_DIR, default build/). BENCH_SHORT=1
# without pairs: one burst of 1000, to see it run to the end.
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
export GAME=$build/key_counter
export SEND_CLOSE=$build/tests/e2e/send_close
export KEY_BURST=$build/tests/e2e/key_burst
source "$here/../tests/e2e/lib.sh"
bursts="1000 10000 40000"
[ -z "${BENCH_SHORT:-}" ] || bursts=1000

start_xvfb
for pairs in "${@:-$bursts}"; do
  for n in $pairs; do
    start_game
    window=$(await_window Tastenzaehler)
    xdotool windowfocus --sync "$window"
    start=$(date +%s%N)
    "$KEY_BURST" "$n"
    # Escape comes after the burst: the program ends once it has handled all.
    xdotool key Escape
    wait "$GAME_PID"
    end=$(date +%s%N)
    GAME_PID=
    echo "$n pairs: $(cat "$GAME_LOG" | sed -n 's/^key-downs: //p') of $((2 * n)) key-downs in $(((end - start) / 1000000)) ms"
  done
done
