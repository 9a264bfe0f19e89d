#!/usr/bin/env bash
# End-to-end tests of the real program under a private X server, driven
# through that server by xdotool. Usage: e2e.sh CASE
source "$(dirname "$0")/lib.sh"

GREETING='Auf der Erde sind Aliens gelandet und wollen die Menscheit vernichten.Du spielst Kuno Ferch, ein Mann der in einer Firma arbeitet die dies verhindern will.  Steuerung : Leertaste - Schießen , Pfeiltasten - bewegen'

# Starts the game (or the copy given, whose boxes are titled $2) and closes
# its greeting; sets GAME_WINDOW.
start_past_greeting() {
  start_game "${1:-$GAME}"
  GAME_WINDOW=$(await_window "Kuno Ferch")
  answer_box "${2:-Kunoferch}" "$GREETING"
}

case_greeting() {
  start_xvfb
  start_game
  local game
  # A window of the X server: SDL runs on its x11 driver.
  game=$(await_window "Kuno Ferch")
  answer_box Kunoferch "$GREETING"
  [ "$(window_named "Kuno Ferch")" = "$game" ] || fail "the game window went away"
  "$SEND_CLOSE" "$game"
  expect_exit 0
}

# The window offers the window manager its icon at every size desktops show.
case_window_icon_sizes() {
  start_xvfb
  start_past_greeting
  local sizes
  sizes=$(xprop -len 1000000 -id "$GAME_WINDOW" _NET_WM_ICON |
    sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | tr '\n' ' ')
  [ "$sizes" = "16x16 32x32 48x48 64x64 128x128 256x256 " ] || fail "the window's icon comes in the sizes '$sizes'"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

case_hero_remark() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW
  xdotool mousemove --window "$game" 50 100 click 1
  answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
  keys_to "$game" alt+F4
  expect_exit 0
}

# Twenty steps right reach the third alien, four times: every life is lost;
# the next key reports the loss and the game ends.
play_losing_run() {
  local game=$1 right=()
  for _ in $(seq 20); do right+=(Right); done
  for _ in 1 2 3 4; do
    keys_to "$game" "${right[@]}"
    answer_box Kunoferch AU
  done
  keys_to "$game" a
  answer_box Kunoferch Verloren
  expect_exit 0
}

case_losing_run() {
  start_xvfb
  start_past_greeting
  play_losing_run "$GAME_WINDOW"
}

# Saves the pixels of window $1 within geometry $2 (WxH+X+Y) as $3.
window_pixels() {
  import -window "$1" "$WORK/whole.png"
  convert "$WORK/whole.png" -crop "$2" +repage "$3"
}

# Prints how many pixels of two pictures differ.
pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# On denser desktops the window is magnified by a whole factor and the game
# still plays by its rules.
case_dense_desktop() {
  local pair dpi k size hero
  for pair in 96:1 120:1 144:2 192:2; do
    dpi=${pair%%:*}
    k=${pair#*:}
    start_xvfb "$dpi"
    start_past_greeting
    size=$(xdotool getwindowgeometry "$GAME_WINDOW" | sed -n 's/^ *Geometry: //p')
    [ "$size" = "$((740 * k))x$((500 * k))" ] || fail "at $dpi dpi the window is $size, expected $((740 * k))x$((500 * k))"
    hero="$WORK/hero-$dpi.png"
    window_pixels "$GAME_WINDOW" "$((76 * k))x$((121 * k))+$((40 * k))+$((20 * k))" "$hero"
    if [ "$k" -eq 2 ]; then
      # Every picture pixel is a 2 x 2 square of one colour, and the squares
      # are the pixels seen at 96 dpi.
      convert "$hero" -sample 50% "$WORK/hero-sampled.png"
      convert "$WORK/hero-sampled.png" -sample 200% "$WORK/hero-blocks.png"
      [ "$(pixels_differing "$hero" "$WORK/hero-blocks.png")" = 0 ] || fail "the hero is smoothed at $dpi dpi"
      [ "$(pixels_differing "$WORK/hero-sampled.png" "$WORK/hero-96.png")" = 0 ] ||
        fail "the hero at $dpi dpi is not the hero at 96 dpi magnified"
    fi
    play_losing_run "$GAME_WINDOW"
    stop_xvfb
  done
}

# A mouse capture ends when the button comes up, even while a box is open:
# afterwards Tab is used up by the key check and runs no key step.
case_capture_ends_under_box() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW right=()
  for _ in $(seq 20); do right+=(Right); done
  xdotool mousemove --window "$game" 700 485 mousedown 1
  keys_to "$game" "${right[@]}"
  await_window Kunoferch >/dev/null
  xdotool mouseup 1
  answer_box Kunoferch AU
  # The beam stays where the contact step put it until the next key step.
  window_pixels "$game" 740x150+0+0 "$WORK/before.png"
  keys_to "$game" Tab
  # A remark box shows that the Tab has been handled.
  xdotool mousemove --window "$game" 50 100 click 1
  await_window Kunoferch >/dev/null
  window_pixels "$game" 740x150+0+0 "$WORK/after.png"
  [ "$(pixels_differing "$WORK/before.png" "$WORK/after.png")" = 0 ] || fail "Tab ran a key step after the button came up"
  answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
  keys_to "$game" alt+F4
  expect_exit 0
}

case_alt_f4() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW
  keys_to "$game" alt+F4
  expect_exit 0
}

case_close_box() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW
  "$SEND_CLOSE" "$game"
  expect_exit 0
}

case_terminate_signal() {
  start_xvfb
  start_past_greeting
  # Even with a remark open, the signal ends the program like the close box.
  xdotool mousemove --window "$GAME_WINDOW" 50 100 click 1
  await_window Kunoferch >/dev/null
  kill -TERM "$GAME_PID"
  expect_exit 0
}

case_renamed_copy() {
  start_xvfb
  local name title
  for pair in "GAME:Game" "mein.spiel:mein"; do
    name=${pair%%:*}
    title=${pair#*:}
    cp "$GAME" "$WORK/$name"
    start_past_greeting "$WORK/$name" "$title"
    keys_to "$GAME_WINDOW" alt+F4
    expect_exit 0
  done
}

case_no_display() {
  local code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME" >"$GAME_LOG" 2>&1 || code=$?
  [ "$code" -eq 1 ] || fail "exit code $code without a display, expected 1"
  grep -q "^Anwendungsfehler: Exception .* im Modul Kunoferch bei [0-9A-F]\{8\}\." "$GAME_LOG" ||
    fail "no failure report on standard error"
}

"case_$1"
echo "passed: $1"
