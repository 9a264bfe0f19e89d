#!/usr/bin/env bash
# End-to-end tests of the real program on Wayland, under a private headless
# sway, driven through a virtual keyboard. Usage: wayland.sh CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
source "$(dirname "$0")/play.sh"

# A window of sway's, which runs no X server: the game runs on its own
# Wayland backend, in one thread, with no OpenGL library loaded (it draws
# into shared memory). The greeting's text is copied by the first Ctrl+C
# typed into it, with no click or key before (box_text).
case_greeting() {
  start_sway
  start_past_greeting
  [ "$(window_named "Kuno Ferch")" = "$GAME_WINDOW" ] || fail "the game window went away"
  # (The X11 backend's SDL2 brings Mesa's libgbm and libdrm along as its
  # dependencies; they are mapped, and nothing calls them.)
  local gl
  gl=$(grep -oE '[^/ ]*(libEGL|libGL|libglapi|_dri|LLVM)[^/ ]*\.so[^ ]*' "/proc/$GAME_PID/maps" | sort -u | tr '\n' ' ' || true)
  [ -z "$gl" ] || fail "OpenGL's libraries are loaded: $gl"
  local threads
  threads=$(find "/proc/$GAME_PID/task" -mindepth 1 -maxdepth 1 | wc -l)
  [ "$threads" -eq 1 ] || fail "$threads threads, expected 1"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

case_losing_run() {
  start_sway
  start_past_greeting
  play_losing_run "$GAME_WINDOW"
}

# Held down, an arrow key repeats (timed by the game from the compositor's
# rate and delay): the hero walks on until the third alien, twenty steps
# away, costs him a life.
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

# Where nothing answers at WAYLAND_DISPLAY, or the compositor goes away
# while the game runs, the game says so and ends with exit code 1.
case_compositor_gone() {
  local code=0
  env -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR="$WORK" "$GAME" >"$GAME_LOG" 2>&1 || code=$?
  [ "$code" -eq 1 ] || fail "exit code $code with nothing at WAYLAND_DISPLAY, expected 1"
  grep -Fxq "Cannot open the display: nothing answers at WAYLAND_DISPLAY=nowhere." "$GAME_LOG" ||
    fail "the report does not say that nothing answers"
  start_sway
  start_past_greeting
  kill "$SWAY_PID"
  expect_exit 1
  grep -q "The connection to the Wayland compositor at WAYLAND_DISPLAY=.* was lost" "$GAME_LOG" ||
    fail "the report does not say the connection was lost"
}

# A signal ends the game while it waits on the compositor with nothing to do.
case_terminate_signal() {
  start_sway
  start_past_greeting
  kill -TERM "$GAME_PID"
  expect_exit 0
}

# Saves the start screen on X at $1 dpi as $2, under an Xvfb of its own,
# which is stopped again.
save_x11_start_screen() {
  start_xvfb "$1"
  start_past_greeting
  settled_picture "$GAME_WINDOW" x_window_picture "$2"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
  stop_xvfb
}

# The start screen on Wayland at output scale k is, pixel for pixel, the one
# on X at k times 96 dpi.
case_start_screen() {
  local k=${START_SCREEN_SCALE:?output scale} x11="$WORK/x11.png" wayland="$WORK/wayland.png"
  save_x11_start_screen "$((96 * k))" "$x11"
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

# A game window whose output changes its scale, or that goes to another
# output, is drawn again at that output's scale: at 2, pixel for pixel the
# start screen on X at 192 dpi, and a click lands on the hero; moved on to
# an output of scale 1, what it showed at 1 before.
case_rescaled() {
  local x11="$WORK/x11.png" before="$WORK/before.png" wayland="$WORK/wayland.png" differing
  save_x11_start_screen 192 "$x11"
  start_sway 1
  start_past_greeting
  settled_picture "$GAME_WINDOW" window_screenshot "$before"
  # The output's layout shrinks to half its size: the window goes back to its middle.
  swaymsg output HEADLESS-1 scale 2 >/dev/null
  swaymsg "[con_id=$GAME_WINDOW] move position center" >/dev/null
  # Until the game draws again, sway shows its last picture magnified.
  shows_at_scale "$x11" || fail "rescaled to 2, the start screen differs from X's at 192 dpi in $differing pixels"
  click_in "$GAME_WINDOW" 50 100
  answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
  swaymsg create_output >/dev/null
  swaymsg output HEADLESS-2 mode 2560x1600 scale 1 >/dev/null
  swaymsg "[con_id=$GAME_WINDOW] move container to output HEADLESS-2" >/dev/null
  shows_at_scale "$before" ||
    fail "moved to an output of scale 1, the start screen differs from what it was there in $differing pixels"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

# Succeeds once the game window shows picture $1, pixel for pixel; leaves
# the pixels that differ last in `differing`.
shows_at_scale() {
  local expected=$1
  wait_until 20 eval 'window_screenshot "$GAME_WINDOW" "$WORK/now.png"
    differing=$(pixels_differing "$expected" "$WORK/now.png"); [ "$differing" = 0 ]'
}

# Checks that picture $1, of the game window at output scale 1.5, is
# 1110 x 750 pixels and shows picture $2, the start screen on X at 192 dpi,
# shrunk: it differs from that shrunk to its size only by how the two were
# shrunk (an RMSE of 0.047 measured under sway, 0.012 under KWin; a picture
# with something out of place or missing is far off).
expect_shrunk_start_screen() {
  local picture=$1 x11=$2 pixels error
  pixels=$(identify -format '%wx%h' "$picture")
  [ "$pixels" = 1110x750 ] || fail "at scale 1.5 the window shows $pixels pixels, expected 1110x750"
  convert "$x11" -resize "$pixels!" "$WORK/shrunk.png"
  error=$(compare -metric RMSE "$WORK/shrunk.png" "$picture" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
  echo "at scale 1.5: RMSE $error against X's start screen at 192 dpi, shrunk"
  awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.06) }' ||
    fail "at scale 1.5 the start screen is not X's at 192 dpi (RMSE $error)"
}

# At output scale 1.5 (a compositor without fractional scales, as sway 1.7,
# asks for buffers at twice the size and shrinks them) the game window has
# its size in the compositor's units, 1.5 times that in the output's pixels,
# and shows the start screen on X at 192 dpi, shrunk.
case_fractional_scale() {
  local x11="$WORK/x11.png" wayland="$WORK/wayland.png"
  save_x11_start_screen 192 "$x11"
  start_sway 1.5
  start_past_greeting
  local size
  size=$(window_field "$GAME_WINDOW" '.rect | "\(.width)x\(.height)"')
  [ "$size" = 740x500 ] || fail "at scale 1.5 the window is $size in the compositor's units, expected 740x500"
  settled_picture "$GAME_WINDOW" window_screenshot "$wayland"
  expect_shrunk_start_screen "$wayland" "$x11"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

# The same under KWin, which offers fractional scales (and viewports): the
# game window is 740 x 500 in the compositor's units and shows X's start
# screen at 192 dpi shrunk to 1110 x 750 pixels; a click lands where it was
# made, on the hero. The game asked for its fractional scale and had its
# buffer shown at the window's size, as its requests that libwayland logs
# show.
case_kwin_fractional_scale() {
  local x11="$WORK/x11.png" wayland="$WORK/wayland.png"
  save_x11_start_screen 192 "$x11"
  start_kwin 1.5
  GAME_ENV=(WAYLAND_DEBUG=1)
  start_past_greeting
  local size
  size=$(kwin_window_field "$GAME_WINDOW" 5)x$(kwin_window_field "$GAME_WINDOW" 6)
  [ "$size" = 740x500 ] || fail "at scale 1.5 the window is $size in the compositor's units, expected 740x500"
  settled_picture "$GAME_WINDOW" kwin_window_screenshot "$wayland"
  expect_shrunk_start_screen "$wayland" "$x11"
  click_in "$GAME_WINDOW" 50 100
  answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
  uses_fractional_scale ||
    fail "the game did not ask for its fractional scale or show its buffer at 740 x 500 through a viewport"
}

# Without shared memory for its windows' pixels (no file may grow: the
# limit on file sizes also holds for the memory file a buffer lives in) the
# game cannot draw: it reports that on standard error and ends with exit
# code 1. Its standard error is a pipe, which the limit does not touch.
case_drawing_failure() {
  start_sway
  (
    trap '' XFSZ
    ulimit -f 0
    exec "$GAME"
  ) >/dev/null 2> >(cat >"$GAME_LOG") &
  GAME_PID=$!
  expect_exit 1
  wait_until 5 grep -q EWindowSystemError "$GAME_LOG" || fail "no failure report on standard error"
  grep -q "no shared memory for its pixels" "$GAME_LOG" || fail "the report does not say what failed"
}

# Under a compositor that draws no frames (weston, headless) libdecor frames
# the greeting (on top of the game window, which it mostly hides) with its
# caption, and the game draws into it: the greeting opens although no seat ever gives the
# window the keyboard. Weston's headless output has no input devices, so
# the greeting cannot be answered there; a signal ends the game.
case_framed_greeting() {
  start_weston
  start_game
  local shot="$WORK/weston.png" bars=
  # Two frames: the game window's and, over it, the greeting's.
  wait_until 20 eval 'weston_screenshot "$shot"; bars=$(title_bars "$shot");
    [ "$(grep -c . <<<"$bars")" -ge 2 ] && grep -q " caption$" <<<"$bars"' ||
    fail "not two framed windows, one with its caption, on weston's output (title bars: ${bars:-none}; picture $shot)"
  echo "title bars: $(tr '\n' ';' <<<"$bars")"
  # Below a whole bar its window shows what the game drew: not the one
  # colour of a window never drawn.
  local w h x y colours
  while read -r w h x y; do
    colours=$(convert "$shot" -crop "${w}x60+$x+$((y + h + 1))" +repage -unique-colors -format '%w' info:)
    [ "$colours" -ge 8 ] || fail "the window below the title bar ${w}x$h+$x+$y shows $colours colours: it was not drawn"
  done < <(sed -n 's/ caption$//p' <<<"$bars" | tr 'x+' '  ')
  kill -TERM "$GAME_PID"
  expect_exit 0
}

# The same compositor nested in a headless sway, whose virtual keyboard and
# pointer reach the game through weston's seat: a losing run played in
# libdecor's frames.
case_framed_losing_run() {
  start_nested_weston
  start_past_greeting
  play_losing_run "$GAME_WINDOW"
}

# Keys typed after a click on the game window's title bar, which weston
# gives to the bar's own surface, reach the game: the hero walks into the
# third alien.
case_framed_title_bar() {
  start_nested_weston
  start_past_greeting
  weston_focus "$GAME_WINDOW" title
  local right=()
  for _ in $(seq 20); do right+=(Right); done
  send_input "${right[@]}"
  answer_box Kunoferch AU
  keys_to "$GAME_WINDOW" alt+F4
  expect_exit 0
}

"case_$1"
echo "passed: $1"
