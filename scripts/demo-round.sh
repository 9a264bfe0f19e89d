#!/usr/bin/env bash
# Plays a short scripted round of the built game on a virtual display and
# keeps screenshots of it, and an animated picture, in build/demo-round/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export GAME=$top/build/Kunoferch
export SEND_CLOSE=$top/build/tests/send_close
source "$top/tests/e2e/lib.sh"

shots=$top/build/demo-round
rm -rf "$shots"
mkdir -p "$shots"
count=0
# Saves what the virtual screen shows of window $1 as the next numbered shot.
shot() {
  count=$((count + 1))
  import -window "$1" "$shots/$(printf '%02d' $count)-$2.png"
}

start_xvfb
start_game
game=$(await_window "Kuno Ferch")
box=$(await_window Kunoferch)
shot root greeting
keys_to "$box" Return
await_gone() { [ -z "$(window_named Kunoferch)" ]; }
wait_until 20 await_gone || fail "the greeting stays open"
shot "$game" start
for step in 1 2 3 4 5 6 7 8 9 10 11; do
  keys_to "$game" Right
  [ $((step % 4)) -eq 3 ] && shot "$game" "right-$step"
done
# Eleven steps right: a shot from here reaches the aliens' animal.
keys_to "$game" space
shot "$game" fired
keys_to "$game" Down Down
shot "$game" afterwards
keys_to "$game" alt+F4
expect_exit 0

convert -delay 60 -loop 0 "$shots"/[0-9]*-*.png "$shots/round.gif"
echo "Screenshots of the round are in $shots/ (round.gif shows it all)."
