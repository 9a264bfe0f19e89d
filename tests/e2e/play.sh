# What the cases do with the game on any window system, through lib.sh's
# window, key and box functions: close its greeting, lose a run, win one.

GREETING='Auf der Erde sind Aliens gelandet und wollen die Menscheit vernichten.Du spielst Kuno Ferch, ein Mann der in einer Firma arbeitet die dies verhindern will.  Steuerung : Leertaste - Schießen , Pfeiltasten - bewegen'

# Starts the game (or the copy given, whose boxes are titled $2) and closes
# its greeting; sets GAME_WINDOW.
start_past_greeting() {
  start_game "${1:-$GAME}"
  GAME_WINDOW=$(await_window "Kuno Ferch")
  answer_box "${2:-Kunoferch}" "$GREETING"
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

# Eleven steps right and a shot knock the animal off the board. Once the
# beam timer has narrowed the beam again, twenty-nine more steps and a shot
# hit both aliens at once: the game reports the win and ends. The window's
# pixels are read on X, at $2 device pixels to a layout pixel (default 1).
play_winning_run() {
  local game=$1 k=${2:-1} right=() bare
  for _ in $(seq 11); do right+=(Right); done
  keys_to "$game" "${right[@]}"
  # Halfway along where the fired beam will lie (the hero's x + 70, 70 wide).
  local x=$(((150 + 70 + 35) * k)) y=$(((20 + 20 + 4) * k))
  wait_until 10 eval 'bare=$(pixel_at "$game" $x $y); [ -n "$bare" ]' || fail "no pixel read from the window"
  keys_to "$game" space
  wait_until 10 eval '[ "$(pixel_at "$game" $x $y)" != "$bare" ]' || fail "the beam did not widen"
  wait_until 10 eval '[ "$(pixel_at "$game" $x $y)" = "$bare" ]' || fail "the beam timer did not narrow the beam"
  right=()
  for _ in $(seq 29); do right+=(Right); done
  keys_to "$game" "${right[@]}" space
  answer_box Kunoferch "Oh yea, they are history"
  expect_exit 0
}
