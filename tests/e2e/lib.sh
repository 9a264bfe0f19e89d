# Helpers for the end-to-end tests: a private Xvfb, the game under it, and
# waiting on what can be observed, always with a deadline.
set -euo pipefail

GAME=${GAME:?path of the Kunoferch executable}
# The platform the program was built for (linux or windows), and what runs
# it on this machine: nothing, or Wine for a Windows program.
PLATFORM=${PLATFORM:-linux}
RUN_WITH=${RUN_WITH:-}
# Path of send_close; only the cases that press a close box need it.
SEND_CLOSE=${SEND_CLOSE:-}
# Used by some cases only: the program built with a broken layout, and the
# program that sends a burst of keys.
BROKEN_GAME=${BROKEN_GAME:-}
KEY_BURST=${KEY_BURST:-}
# The library that, preloaded, signals the game before main.
SIGNAL_AT_LOAD=${SIGNAL_AT_LOAD:-}
# Windows only: the program that prints a window's sizes and text as Windows
# has them (tests/e2e/WindowInfo.cpp).
WINDOW_INFO=${WINDOW_INFO:-}
# The case's pictures and logs; KEEP_WORK=1 keeps them for a look afterwards.
WORK=$(mktemp -d)
XVFB_PID=
GAME_PID=
GAME_LOG="$WORK/game.log"

fail() {
  echo "FAIL: $*" >&2
  [ -f "$GAME_LOG" ] && sed 's/^/  game: /' "$GAME_LOG" >&2
  exit 1
}

# Ends the test as skipped, saying why in one line; in CI a failure instead,
# since CI installs everything the tests need.
skip() {
  [ "${CI:-}" != true ] || fail "$*"
  echo "SKIP: $*" >&2
  exit 77
}

# What cleanup stops besides the game, Wine and Xvfb: function names, added
# to by helpers that start servers of their own.
CLEANUP_STEPS=()

cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  local step
  for step in "${CLEANUP_STEPS[@]}"; do "$step"; done
  stop_wine
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

# Starts Xvfb on a free display number and exports DISPLAY. With a density
# ($1, pixels per inch) the server's resolution and Xft.dpi are set to it, on
# a screen large enough for a magnified window, or of the size given ($2,
# WxHxDEPTH).
# Where no Xvfb can be started the test is skipped (exit code 77, which CTest
# reports as skipped), except in CI, where that fails it.
start_xvfb() {
  command -v Xvfb >/dev/null || skip "there is no Xvfb to start (Debian package xvfb)"
  local dpi=${1:-} screen=1280x1024x24
  [ -n "$dpi" ] && screen=${2:-2560x1600x24}
  local fifo="$WORK/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" ${dpi:+-dpi "$dpi"} -nolisten tcp -noreset 3>"$fifo" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  local number
  read -r -t 20 number <"$fifo" || skip "Xvfb did not start: $(tr -s '\n' ' ' <"$WORK/xvfb.log" | cut -c1-200)"
  export DISPLAY=":$number"
  WINDOW_SYSTEM=x11
  [ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  # Held keys would repeat; the tests press each key once.
  xset r off
}

# Stops the Xvfb that start_xvfb started.
stop_xvfb() {
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}

# Gives the Windows program a Wine prefix of this test's own, a copy of the
# one the cases share (no Wine session holds it between cases), so that
# settings made there reach no other test.
use_private_wine_prefix() {
  cp -a "$KUNO_WINEPREFIX" "$WORK/wine" || fail "cannot copy the Wine prefix $KUNO_WINEPREFIX"
  export KUNO_WINEPREFIX="$WORK/wine"
}

# A Windows program: ends its whole Wine session, before the X server it
# runs on goes.
stop_wine() {
  [ -z "${KUNO_WINEPREFIX:-}" ] || WINEPREFIX=$KUNO_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
}

# Runs until `$@` succeeds or `seconds` pass.
wait_until() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# Settings (NAME=VALUE) given to the game alone, not to the tools that drive it.
GAME_ENV=()

# Starts the game (or the program given) in the background.
start_game() {
  local program=${1:-$GAME}
  unset SDL_VIDEODRIVER
  local with=()
  [ ${#GAME_ENV[@]} -eq 0 ] || with=(env "${GAME_ENV[@]}")
  "${with[@]}" ${RUN_WITH:+"$RUN_WITH"} "$program" >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
}

# The window system the functions below act on: x11 (start_xvfb), wayland
# (start_sway, wayland_lib.sh), weston or kwin (start_nested_weston,
# start_kwin). Each has its own way to find a window by its title, to type
# keys into one and to read a box's text.
WINDOW_SYSTEM=x11
window_named() { "${WINDOW_SYSTEM}_window_named" "$@"; }
keys_to() { "${WINDOW_SYSTEM}_keys_to" "$@"; }
box_text() { "${WINDOW_SYSTEM}_box_text" "$@"; }

# Window id of the visible window titled $1 (in WM_NAME), if there is one.
x11_window_named() {
  # xdotool matches an extended regular expression: the title is escaped and anchored.
  local pattern
  pattern=$(printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|]/\\&/g')
  # The search ignores letter case; the name must match exactly.
  local id
  for id in $(xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done
}

# Waits for the window titled $1 and prints its id.
await_window() {
  local title=$1 id=
  wait_until 20 eval 'id=$(window_named "$title"); [ -n "$id" ]' || fail "no window titled '$title'"
  echo "$id"
}

# Focuses window $1 and types the keys that follow through the X server.
x11_keys_to() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id"
  xdotool key --delay 20 "$@"
}

# What the clipboard holds before a copy is awaited. xclip takes the selection
# only after it has gone to the background, so the mark is awaited: a copy
# made before then would be overwritten by it. xclip's output goes nowhere,
# so that one left holding the selection holds no caller's pipe open.
CLIPBOARD_MARK=kuno-nothing-copied
x11_mark_clipboard() {
  printf '%s' "$CLIPBOARD_MARK" | xclip -selection clipboard >/dev/null 2>&1
  wait_until 10 eval '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$CLIPBOARD_MARK" ]' ||
    fail "the clipboard cannot be set"
}

# True once the clipboard holds something other than the mark, into `text`.
x11_copied() {
  text=$(xclip -o -selection clipboard 2>/dev/null)
  [ -n "$text" ] && [ "$text" != "$CLIPBOARD_MARK" ]
}

# The text of the message box $1, copied with Ctrl+C.
x11_box_text() {
  local id=$1
  x11_mark_clipboard
  keys_to "$id" ctrl+c
  local text=
  wait_until 10 x11_copied || fail "nothing copied from the box"
  printf '%s' "$text"
}

# Waits for the box titled $1, checks its text is $2 and closes it with Return.
answer_box() {
  local title=$1 expected=$2
  local id
  id=$(await_window "$title")
  local text
  text=$(box_text "$id")
  [ "$text" = "$expected" ] || fail "box '$title' says '$text', expected '$expected'"
  keys_to "$id" Return
  wait_until 20 eval '[ "$(window_named "$title")" != "$id" ]' || fail "box '$title' did not close"
}

# Waits for the game to end and checks its exit code.
expect_exit() {
  local expected=$1
  local code=0
  wait_until 20 eval '! kill -0 "$GAME_PID" 2>/dev/null' || fail "the game did not end"
  wait "$GAME_PID" || code=$?
  GAME_PID=
  [ "$code" -eq "$expected" ] || fail "exit code $code, expected $expected"
}

# Sends signal $1 to the game and checks it ends within $2 seconds with one
# of the exit codes that follow. The game is killed where it does not end.
expect_end_on_signal() {
  local signal=$1 seconds=$2
  shift 2
  local sent=$EPOCHREALTIME code=0
  kill -"$signal" "$GAME_PID" 2>/dev/null || true
  if ! wait_until "$seconds" eval '! kill -0 "$GAME_PID" 2>/dev/null'; then
    kill -KILL "$GAME_PID"
    fail "SIG$signal did not end the game within $seconds s"
  fi
  wait "$GAME_PID" || code=$?
  GAME_PID=
  local took=$(((${EPOCHREALTIME/./} - ${sent/./}) / 1000))
  [[ " $* " == *" $code "* ]] || fail "SIG$signal: exit code $code, expected one of: $*"
  echo "SIG$signal ended the game after $took ms with exit code $code"
}

# Listens on the socket of a free X display number that accepts connections
# and never answers, and exports DISPLAY naming it. A lock file keeps X
# servers from the number while the listener holds it.
UNANSWERING_NUMBER=
UNANSWERING_PID=
start_unanswering_display() {
  local number
  for ((number = 200; number < 400; number++)); do
    [ -e "/tmp/.X11-unix/X$number" ] && continue
    (set -o noclobber && printf '%10d\n' $$ >"/tmp/.X$number-lock") 2>/dev/null && break
  done
  [ "$number" -lt 400 ] || skip "no free display number for a listener"
  UNANSWERING_NUMBER=$number
  CLEANUP_STEPS+=(stop_unanswering_display)
  mkdir -p /tmp/.X11-unix
  python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen(8)
print("listening", flush=True)
held = []
while True:
    held.append(listener.accept()[0])
    print("accepted", flush=True)
' "/tmp/.X11-unix/X$number" >"$WORK/unanswering.log" 2>&1 &
  UNANSWERING_PID=$!
  wait_until 10 grep -q listening "$WORK/unanswering.log" || fail "the listener did not start"
  export DISPLAY=":$number"
}

stop_unanswering_display() {
  [ -z "$UNANSWERING_PID" ] || kill "$UNANSWERING_PID" 2>/dev/null || true
  [ -z "$UNANSWERING_NUMBER" ] || rm -f "/tmp/.X11-unix/X$UNANSWERING_NUMBER" "/tmp/.X$UNANSWERING_NUMBER-lock"
  UNANSWERING_PID=
  UNANSWERING_NUMBER=
}

# Prints how many pixels of two pictures differ.
pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Saves pictures of window $1 with `$2 window file` until two in a row are
# the same, as $3: what the window shows once its painting is done.
settled_picture() {
  local id=$1 take=$2 picture=$3
  "$take" "$id" "$picture"
  wait_until 20 eval '"$take" "$id" "$WORK/again.png"; [ "$(pixels_differing "$picture" "$WORK/again.png")" = 0 ] ||
    { mv "$WORK/again.png" "$picture"; false; }' || fail "window $id does not stop changing"
}

# Saves X window $1 as $2.
x_window_picture() {
  import -window "$1" "$2"
}

# The colour of X window $1's pixel at ($2, $3).
pixel_at() {
  import -window "$1" -crop "1x1+$2+$3" +repage txt:- | sed -n 's/.* \(#[0-9A-F]*\) .*/\1/p'
}
