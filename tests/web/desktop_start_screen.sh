#!/usr/bin/env bash
# Saves the desktop game's start screen (past the greeting, painting done) on
# a private X server at K times 96 dpi, for the page's to be compared with.
# Usage: GAME=Kunoferch desktop_start_screen.sh K PICTURE
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/play.sh"
k=$1
picture=$2
start_xvfb "$((96 * k))"
start_past_greeting
settled_picture "$GAME_WINDOW" x_window_picture "$picture"
keys_to "$GAME_WINDOW" alt+F4
expect_exit 0
