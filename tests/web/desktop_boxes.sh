#!/usr/bin/env bash
# Saves each of the desktop game's boxes (greeting, remark, AU, Verloren, the
# win) on a private X server at K times 96 dpi, for the page's to be compared
# with: each as it first shows, painting done, under the MD5 of its text. On
# a bare X server a box is its client area: the frame is a window manager's.
# The screen is the size of the page's canvas, which a box's text is wrapped
# to fit.
# Usage: GAME=Kunoferch desktop_boxes.sh K FOLDER
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/play.sh"
k=$1
folder=$2
# lib.sh's answer_box, saving the box first where its text is new.
eval "answer_box_unsaved() $(declare -f answer_box | tail -n +2)"
answer_box() {
  local id picture
  id=$(await_window "$1")
  picture="$folder/$(printf '%s' "$2" | md5sum | cut -c1-32).png"
  [ -f "$picture" ] || settled_picture "$id" x_window_picture "$picture"
  answer_box_unsaved "$@"
}
start_xvfb "$((96 * k))" "$((740 * k))x$((500 * k))x24"
start_past_greeting
# The hero's remark.
xdotool mousemove --window "$GAME_WINDOW" $((50 * k)) $((100 * k)) click 1
answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
play_losing_run "$GAME_WINDOW"
start_past_greeting
play_winning_run "$GAME_WINDOW" "$k"
