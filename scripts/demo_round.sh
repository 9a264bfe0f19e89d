#!/usr/bin/env bash
# Plays a short scripted round of the built game on a virtual display and
# keeps pictures of its window in build/demo-round/: numbered screenshots,
# round.gif showing them in turn, and screenshot.png, the picture the game's
# description shows.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" demo
export GAME=$top/build/Kunoferch
if [ ! -x "$GAME" ]; then
  echo "demo_round.sh: there is no game at $GAME; build it first (bash scripts/build.sh --game)" >&2
  exit 1
fi
source "$top/tests/e2e/lib.sh"

shots=$top/build/demo-round
rm -rf "$shots"
mkdir -p "$shots"
count=0
last=
area=

# What the screen shows where the game window lies, boxes over it included.
capture() {
  import -window root -crop "$area" +repage "$1"
}

# True once two captures in a row are alike: the game has painted what it was sent.
settled() {
  capture "$WORK/next.png"
  local same
  same=$(compare -metric AE "$WORK/now.png" "$WORK/next.png" null: 2>&1 || true)
  mv "$WORK/next.png" "$WORK/now.png"
  [ "$same" = 0 ]
}

# Keeps the settled picture as the next numbered shot, named $1.
shot() {
  capture "$WORK/now.png"
  wait_until 10 settled || fail "the window keeps changing before the shot '$1'"
  count=$((count + 1))
  last="$shots/$(printf '%02d' $count)-$1.png"
  cp "$WORK/now.png" "$last"
}

start_xvfb
start_game
game=$(await_window "Kuno Ferch")
eval "$(xdotool getwindowgeometry --shell "$game")"
area="${WIDTH}x${HEIGHT}+${X}+${Y}"
box=$(await_window Kunoferch)
shot greeting
keys_to "$box" Return
await_gone() { [ -z "$(window_named Kunoferch)" ]; }
wait_until 20 await_gone || fail "the greeting stays open"
shot start
for step in 1 2 3 4 5 6 7 8 9 10 11; do
  keys_to "$game" Right
  [ $((step % 4)) -eq 3 ] && shot "right-$step"
done
# Eleven steps right: a shot from here reaches the aliens' animal.
keys_to "$game" space
shot fired
cp "$last" "$shots/screenshot.png"
keys_to "$game" Down Down
shot afterwards
keys_to "$game" alt+F4
expect_exit 0

# Every frame is the whole window and replaces the one before.
convert -dispose previous -delay 60 -loop 0 "$shots"/[0-9]*-*.png "$shots/round.gif"
echo "Screenshots of the round are in $shots/ (round.gif shows it all)."
