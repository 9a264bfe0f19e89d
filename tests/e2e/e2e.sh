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

case_hero_remark() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW
  xdotool mousemove --window "$game" 50 100 click 1
  answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
  keys_to "$game" alt+F4
  expect_exit 0
}

case_losing_run() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW
  # Twenty steps right reach the third alien: a life lost, back to the start.
  local right=()
  for _ in $(seq 20); do right+=(Right); done
  for _ in 1 2 3 4; do
    keys_to "$game" "${right[@]}"
    answer_box Kunoferch AU
  done
  # The last life went at the third alien: the next key reports the loss.
  keys_to "$game" a
  answer_box Kunoferch Verloren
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

# Without a display to open, the report names the display that was tried, in
# one line, and no library that was never asked for adds its own complaints.
case_no_display() {
  # Our own server listens on no network port, so over TCP nothing answers at
  # its number, which no other server can take while it runs.
  start_xvfb
  local unanswered=127.0.0.1$DISPLAY
  local row setting reason code
  for row in "-u DISPLAY|neither DISPLAY nor WAYLAND_DISPLAY is set" \
    "DISPLAY=$unanswered|nothing answers at DISPLAY=$unanswered"; do
    setting=${row%%|*}
    reason=${row#*|}
    code=0
    # shellcheck disable=SC2086 # the setting is an option and its argument
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR $setting "$GAME" >"$GAME_LOG" 2>&1 || code=$?
    [ "$code" -eq 1 ] || fail "exit code $code with $setting, expected 1"
    grep -q "^Anwendungsfehler: Exception EWindowSystemError im Modul Kunoferch bei [0-9A-F]\{8\}\.$" "$GAME_LOG" ||
      fail "no failure report on standard error with $setting"
    grep -Fxq "Cannot open the display: $reason." "$GAME_LOG" || fail "the report does not say: $reason"
    [ "$(wc -l <"$GAME_LOG")" -eq 2 ] || fail "more than the report on standard error with $setting"
  done
}

"case_$1"
echo "passed: $1"
