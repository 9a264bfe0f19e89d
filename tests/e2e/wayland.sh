#!/usr/bin/env bash
# End-to-end tests of the real program on Wayland, under a private headless
# sway, driven through a virtual keyboard. Usage: wayland.sh CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
source "$(dirname "$0")/play.sh"

# A window of sway's, which runs no X server: SDL runs on its wayland driver.
case_greeting() {
  start_sway
  start_past_greeting
  [ "$(window_named "Kuno Ferch")" = "$GAME_WINDOW" ] || fail "the game window went away"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

case_losing_run() {
  start_sway
  start_past_greeting
  play_losing_run "$GAME_WINDOW"
}

# Held down, an arrow key repeats (timed by SDL on Wayland): the hero walks
# on until the third alien, twenty steps away, costs him a life.
case_held_key() {
  start_sway
  start_past_greeting
  keys_to "$GAME_WINDOW" down=Right
  await_window Kunoferch >/dev/null
  send_input up=Right
  answer_box Kunoferch AU
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

# At output scale 2 a click lands where it was made: on the hero, who answers.
case_dense_click() {
  start_sway 2
  start_past_greeting
  click_in "$GAME_WINDOW" 50 100
  answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

# A signal ends the game while it waits on the compositor with nothing to do.
case_terminate_signal() {
  start_sway
  start_past_greeting
  kill -TERM "$GAME_PID"
  expect_exit 0
}

# The start screen on Wayland at output scale k is, pixel for pixel, the one
# on X at k times 96 dpi.
case_start_screen() {
  local k=${START_SCREEN_SCALE:?output scale} x11="$WORK/x11.png" wayland="$WORK/wayland.png"
  start_xvfb "$((96 * k))"
  start_past_greeting
  settled_picture "$GAME_WINDOW" x_window_picture "$x11"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
  stop_xvfb
  start_sway "$k"
  start_past_greeting
  settled_picture "$GAME_WINDOW" window_screenshot "$wayland"
  local differing
  differing=$(pixels_differing "$x11" "$wayland")
  [ "$differing" = 0 ] || fail "at scale $k the start screen differs from X's in $differing pixels" \
    "($(identify -format '%wx%h' "$wayland") against $(identify -format '%wx%h' "$x11"))"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

# Without OpenGL through EGL (libglvnd finds no vendor library) the game
# cannot draw: it reports that on standard error and ends with exit code 1.
case_drawing_failure() {
  start_sway
  __EGL_VENDOR_LIBRARY_FILENAMES=/dev/null "$GAME" >/dev/null 2>"$GAME_LOG" &
  GAME_PID=$!
  expect_exit 1
  grep -q EWindowSystemError "$GAME_LOG" || fail "no failure report on standard error"
}

"case_$1"
echo "passed: $1"
