# What the cases do with the game on any window system, through lib.sh's
# window, key and box functions: close its greeting, lose a run.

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
