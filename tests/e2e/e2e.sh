#!/usr/bin/env bash
# End-to-end tests of the real program under a private X server, driven
# through that server by xdotool. Usage: e2e.sh CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play.sh"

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
  [ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "the window's icon comes in the sizes '$sizes'"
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

case_losing_run() {
  start_xvfb
  start_past_greeting
  play_losing_run "$GAME_WINDOW"
}

case_winning_run() {
  start_xvfb
  start_past_greeting
  play_winning_run "$GAME_WINDOW"
}

# Saves the pixels of window $1 within geometry $2 (WxH+X+Y) as $3.
window_pixels() {
  import -window "$1" "$WORK/whole.png"
  convert "$WORK/whole.png" -crop "$2" +repage "$3"
}

# Space presses the box's button and clicks it when it comes up: held down
# (auto-repeating), it leaves the box open.
case_box_space() {
  start_xvfb
  # Auto-repeat after 100 ms, 50 times a second.
  xset r on
  xset r rate 100 50
  start_game
  await_window "Kuno Ferch" >/dev/null
  local box
  box=$(await_window Kunoferch)
  xdotool windowfocus --sync "$box"
  xdotool keydown space
  # Held past the auto-repeat delay: the key repeats while it is down.
  xdotool sleep 0.4
  [ "$(window_named Kunoferch)" = "$box" ] || fail "the box closed while Space was held"
  box_text "$box" >/dev/null
  xdotool keyup space
  wait_until 20 eval '[ -z "$(window_named Kunoferch)" ]' || fail "Space coming up did not close the box"
  keys_to "$(await_window "Kuno Ferch")" alt+F4
  expect_exit 0
}

# Clicks the hero of game window $1: once its remark is up, every input sent
# before has been handled. The pixels within $2 must then equal
# $WORK/before.png, else the test fails saying $3. Closes the remark and the game.
expect_unchanged_then_quit() {
  local game=$1 area=$2 why=$3
  xdotool mousemove --window "$game" 50 100 click 1
  await_window Kunoferch >/dev/null
  window_pixels "$game" "$area" "$WORK/after.png"
  [ "$(pixels_differing "$WORK/before.png" "$WORK/after.png")" = 0 ] || fail "$why"
  answer_box Kunoferch "Hohihiho Ich werde werde gekitzelt!"
  keys_to "$game" alt+F4
  expect_exit 0
}

# Prints the size (WxH) of X window $1.
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'
}

# Fails unless the part $2 (WxH+X+Y) of window $1 is of one colour; $3 says where.
expect_one_colour() {
  window_pixels "$1" "$2" "$WORK/part.png"
  [ "$(convert "$WORK/part.png" -format %k info:)" = 1 ] || fail "more than the window's colour $3"
}

# Windows: the game window is the layout's outer size (748 x 534) times $2,
# and the client area Windows' frame leaves holds the background (739 x 498
# times $2) with no scroll bar: right of and below it only the window's
# colour shows. Wine's X window $1 is that client area.
expect_windows_frame() {
  local game=$1 k=$2 facts outer client
  facts=$("$RUN_WITH" "$WINDOW_INFO" "Kuno Ferch" | tr -d '\r') || fail "Windows knows no window 'Kuno Ferch'"
  read -r outer client <<<"$facts"
  echo "k=$k: outer $outer, client $client"
  [ "$outer" = "$((748 * k))x$((534 * k))" ] || fail "the window is $outer, expected $((748 * k))x$((534 * k))"
  [ "$(window_size "$game")" = "$client" ] || fail "the X window is $(window_size "$game"), the client area $client"
  local width=${client%x*} height=${client#*x} across=$((739 * k)) down=$((498 * k))
  [ "$width" -ge "$across" ] && [ "$height" -ge "$down" ] || fail "the client area $client cannot hold the background"
  # A crop 0 pixels wide or high would take the whole picture.
  [ "$width" -eq "$across" ] || expect_one_colour "$game" "$((width - across))x$height+$across+0" "right of the background"
  [ "$height" -eq "$down" ] || expect_one_colour "$game" "${width}x$((height - down))+0+$down" "below the background"
}

# On denser desktops the window is magnified by a whole factor and the game
# still plays by its rules. On Windows the density is Wine's setting
# (LogPixels of HKEY_CURRENT_USER\Control Panel\Desktop), made in a prefix of
# this test's own.
case_dense_desktop() {
  local pair dpi k size hero
  [ "$PLATFORM" = windows ] && use_private_wine_prefix
  for pair in 96:1 120:1 144:2 192:2; do
    dpi=${pair%%:*}
    k=${pair#*:}
    start_xvfb "$dpi"
    if [ "$PLATFORM" = windows ]; then
      "$RUN_WITH" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null ||
        fail "cannot set LogPixels in the Wine prefix $KUNO_WINEPREFIX"
    fi
    start_past_greeting
    if [ "$PLATFORM" = windows ]; then
      expect_windows_frame "$GAME_WINDOW" "$k"
    else
      size=$(window_size "$GAME_WINDOW")
      [ "$size" = "$((740 * k))x$((500 * k))" ] || fail "at $dpi dpi the window is $size, expected $((740 * k))x$((500 * k))"
    fi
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
    # Wine's programs of the case's prefix go before the display they are on.
    stop_wine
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
  expect_unchanged_then_quit "$game" 740x150+0+0 "Tab ran a key step after the button came up"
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

# Fails when Xlib reported an error to the game's terminal.
expect_no_x_error() {
  ! grep -i 'X Error\|BadWindow\|BadDrawable' "$GAME_LOG" || fail "Xlib reported an error"
}

# Windows another program destroys (xdotool windowclose): the hero's remark
# counts as answered by its OK button, and the game goes on and takes keys;
# the game window counts as closed, with or without the remark open. Xlib
# reports no error about either.
case_destroyed_by_others() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW
  xdotool mousemove --window "$game" 50 100 click 1
  xdotool windowclose "$(await_window Kunoferch)"
  wait_until 20 eval '[ -z "$(window_named Kunoferch)" ]' || fail "the remark is still open"
  window_pixels "$game" 200x200+0+0 "$WORK/before.png"
  keys_to "$game" Right Right Right
  wait_until 10 eval 'window_pixels "$game" 200x200+0+0 "$WORK/after.png"
    [ "$(pixels_differing "$WORK/before.png" "$WORK/after.png")" != 0 ]' || fail "the hero did not move"
  xdotool windowclose "$game"
  expect_exit 0
  expect_no_x_error
  start_past_greeting
  xdotool mousemove --window "$GAME_WINDOW" 50 100 click 1
  await_window Kunoferch >/dev/null
  xdotool windowclose "$GAME_WINDOW"
  expect_exit 0
  expect_no_x_error
}

# The signals that ask a program to end (SIGTERM and a closed terminal's
# SIGHUP) end it like the close box, even with a remark open; SIGPIPE is no
# reason to end. (SIGINT too ends it, but a shell starts background jobs
# with SIGINT ignored, and the game keeps a signal it was started to ignore.)
case_terminate_signal() {
  start_xvfb
  local signal
  for signal in TERM HUP; do
    start_past_greeting
    kill -PIPE "$GAME_PID"
    xdotool mousemove --window "$GAME_WINDOW" 50 100 click 1
    await_window Kunoferch >/dev/null
    kill -"$signal" "$GAME_PID"
    expect_exit 0
  done
}

# A signal sent the moment the first window is up is never lost, nor one
# that comes before main (sent by a preloaded library's initialiser), nor
# one sent 0 to 20 ms after the exec of the program file once the program's
# handlers are in place: the game closes normally every time. A signal that
# lands while the dynamic loader still maps SDL's libraries, before any of
# the program's code runs, ends it by the signal's default action; such
# runs (and those the check of the handlers saw too early) are only counted.
case_signal_at_start() {
  start_xvfb
  local run
  for run in $(seq "${SIGNAL_RUNS:-25}"); do
    start_game
    await_window "Kuno Ferch" >/dev/null
    kill -TERM "$GAME_PID"
    expect_exit 0 || fail "run $run"
  done
  # A sanitized build's runtime asks to be the first library; here it need not.
  LD_PRELOAD=$SIGNAL_AT_LOAD ASAN_OPTIONS=verify_asan_link_order=0 "$GAME" >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  expect_exit 0 || fail "signalled before main"
  # Five games at a time, each signalled at its own moment after its exec.
  local batch delay outcomes=() runs
  for batch in $(seq 0 9); do
    runs=()
    for run in $(seq 0 4); do
      delay=$(((batch * 5 + run) * 4))
      signal_early "$(printf '0.%04d' "$delay")" >"$WORK/early$batch$run" &
      runs+=($!)
    done
    wait "${runs[@]}"
    for run in $(seq 0 4); do outcomes+=("$(cat "$WORK/early$batch$run")"); done
  done
  local failed
  failed=$(printf '%s\n' "${outcomes[@]}" | grep -v ': caught, exit 0$\|: in the loader, exit \(0\|143\)$' || true)
  [ -z "$failed" ] || fail "$(printf 'signalled early, the game did not close normally:\n%s' "$failed")"
  echo "$(printf '%s\n' "${outcomes[@]}" | grep -c 'in the loader') of ${#outcomes[@]} early signals were sent before the handlers were seen in place"
}

# Starts the game, sends it SIGTERM $1 seconds after the exec of its program
# file (at once for 0) and says whether its handlers were in place then and
# how it ended.
signal_early() {
  local delay=$1 pid code=0 caught=caught
  "$GAME" >/dev/null 2>&1 &
  pid=$!
  local end=$((SECONDS + 10))
  until [ /proc/$pid/exe -ef "$GAME" ]; do
    [ $SECONDS -lt $end ] || break
  done
  [ "$delay" = 0.0000 ] || sleep "$delay"
  # The caught signals' mask: SIGTERM (15) is its bit 14. Handlers only ever
  # come while the program starts, so caught now is caught when it lands
  # (not caught now may be caught by then).
  local mask
  mask=$(sed -n 's/^SigCgt:\t*//p' /proc/$pid/status)
  (((0x$mask >> 14) & 1)) || caught="in the loader"
  kill -TERM "$pid"
  wait "$pid" || code=$?
  echo "after ${delay}s: $caught, exit $code"
}

# An end signal ends the game within a second whatever the X server does: a
# server that accepts the connection and never answers holds the game inside
# Xlib, where the loop never looks, and so does a stopped server as soon as
# the game talks to it. The game then ends by the signal itself (128 + 15);
# where the loop took the signal and the close got through, it closes
# normally.
case_signal_unanswering_server() {
  start_unanswering_display
  start_game
  wait_until 10 grep -q accepted "$WORK/unanswering.log" || fail "the game did not connect"
  expect_end_on_signal TERM 3 143
  stop_unanswering_display
  start_xvfb
  CLEANUP_STEPS+=(continue_xvfb)
  start_past_greeting
  kill -STOP "$XVFB_PID"
  expect_end_on_signal TERM 3 0 143
  continue_xvfb
  stop_xvfb
}

# A stopped Xvfb cannot stop; it is continued first.
continue_xvfb() {
  [ -z "$XVFB_PID" ] || kill -CONT "$XVFB_PID" 2>/dev/null || true
}

# SDL's drivers without a display connection (nothing the wait could watch
# beside the signal pipe) are refused at start, naming the variable.
case_unwaitable_driver() {
  local driver
  for driver in dummy offscreen; do
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$driver "$GAME" >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
    # Where the driver is taken after all, the game must at least end on SIGTERM.
    if ! wait_until 10 eval '! kill -0 "$GAME_PID" 2>/dev/null'; then
      expect_end_on_signal TERM 3 143
      fail "SDL_VIDEODRIVER=$driver was not refused"
    fi
    expect_exit 1
    grep -Fxq "Cannot open the display: SDL_VIDEODRIVER=$driver starts SDL's $driver driver; the game runs on x11 or wayland only." "$GAME_LOG" ||
      fail "no refusal of SDL_VIDEODRIVER=$driver"
  done
}

case_renamed_copy() {
  start_xvfb
  local name title pair
  # Every character after the first is lowered, umlauts too; the name is cut
  # at its first dot. Windows runs programs named .exe.
  local copies=("GAME:Game" "mein.spiel:mein" "GRÜNZEUG.x:Grünzeug")
  [ "$PLATFORM" = windows ] && copies=("KUNOFERCH.EXE:Kunoferch" "mein.spiel.exe:mein" "GRÜNZEUG.EXE:Grünzeug")
  for pair in "${copies[@]}"; do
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

# Checks WM_NAME (its type $3) and _NET_WM_NAME of window $1: both say $2.
expect_names() {
  local id=$1 title=$2 type=$3 names
  names=$(LC_ALL=C.UTF-8 xprop -id "$id" WM_NAME _NET_WM_NAME)
  [ "$names" = "WM_NAME($type) = \"$title\""$'\n'"_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] ||
    fail "window '$title' is named: $names"
}

# In the C and a UTF-8 locale alike, WM_NAME is STRING where the title fits
# Latin-1 and COMPOUND_TEXT otherwise (window_named finds windows through it),
# and _NET_WM_NAME is UTF-8. Copies of the game give the boxes their titles.
case_window_names() {
  start_xvfb
  local locale row name type box
  for locale in C C.UTF-8; do
    for row in "Grünzeug STRING" "€uro COMPOUND_TEXT"; do
      read -r name type <<<"$row"
      cp "$GAME" "$WORK/$name"
      LC_ALL=$locale start_game "$WORK/$name"
      GAME_WINDOW=$(await_window "Kuno Ferch")
      box=$(await_window "$name")
      expect_names "$GAME_WINDOW" "Kuno Ferch" STRING
      expect_names "$box" "$name" "$type"
      answer_box "$name" "$GREETING"
      keys_to "$GAME_WINDOW" alt+F4
      expect_exit 0
    done
  done
}

# Checks that window $1 is a dialog to the window manager, modal for window $2
# when one is given.
expect_dialog() {
  local id=$1 owner=${2:-} props
  props=$(xprop -id "$id" _NET_WM_WINDOW_TYPE _NET_WM_STATE WM_TRANSIENT_FOR _MOTIF_WM_HINTS)
  grep -Fxq "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG" <<<"$props" || fail "not a dialog: $props"
  # It may be moved and closed, and has a border, a title and a menu, but no
  # minimise or maximise button.
  grep -Fxq "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0" <<<"$props" ||
    fail "a dialog with other buttons: $props"
  if [ -n "$owner" ]; then
    grep -q "^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_MODAL" <<<"$props" || fail "not modal: $props"
    grep -Fxq "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$owner")" <<<"$props" ||
      fail "not transient for its owner: $props"
  elif grep -q "MODAL\|WM_TRANSIENT_FOR(WINDOW)" <<<"$props"; then
    fail "a dialog without an owner is modal for one: $props"
  fi
}

# A message box is a modal dialog of the game window, and stays one when it is
# minimised (its window unmapped, as window managers do) and comes back as the
# player activates the game window.
case_dialog_box() {
  start_xvfb
  start_game
  local game box back
  game=$(await_window "Kuno Ferch")
  box=$(await_window Kunoferch)
  expect_dialog "$box" "$game"
  if xprop -id "$game" WM_TRANSIENT_FOR | grep -qF '(WINDOW)'; then fail "the game window is transient"; fi
  xdotool windowunmap --sync "$box"
  # Not --sync: the focus goes on to the box at once.
  xdotool windowfocus "$game"
  back=$(await_window Kunoferch)
  [ "$back" = "$box" ] || fail "another box came back"
  expect_dialog "$box" "$game"
  answer_box Kunoferch "$GREETING"
  keys_to "$game" alt+F4
  expect_exit 0
}

# A start-up failure with a display: the error box, a dialog without an owner,
# names the failure; Return closes it and the program ends with exit code 1.
# On Windows the box is Windows' own (its text read from its static control),
# and the module is named with its .exe.
case_startup_failure() {
  start_xvfb
  start_game "$BROKEN_GAME"
  local box text module=Kunoferch_broken_layout
  box=$(await_window Anwendungsfehler)
  if [ "$PLATFORM" = windows ]; then
    module+='\.exe'
    text=$("$RUN_WITH" "$WINDOW_INFO" Anwendungsfehler | tr -d '\r' | tail -n +2)
  else
    expect_dialog "$box"
    text=$(box_text "$box")
  fi
  # The report's two lines, the line break as the clipboard gives it.
  [[ $text =~ ^Exception\ EResNotFound\ im\ Modul\ $module\ bei\ [0-9A-F]{8}\.[[:space:]]+Ressource\ NOSUCH\ nicht\ gefunden\.$ ]] ||
    fail "the error box says '$text'"
  keys_to "$box" Return
  expect_exit 1
}

# A burst of key presses larger than fits any queue on the way (20 000 pairs
# are 80 000 key events, beyond SDL's 65 535): none is lost. Right and Left in
# pairs bring the hero back to where it stood.
case_key_storm() {
  start_xvfb
  start_past_greeting
  local game=$GAME_WINDOW
  window_pixels "$game" 200x200+0+0 "$WORK/before.png"
  xdotool windowfocus --sync "$game"
  "$KEY_BURST" "${STORM_PAIRS:-20000}"
  expect_unchanged_then_quit "$game" 200x200+0+0 "the hero moved: keys were lost"
}

# The start-up failure box closes on a signal and the program ends with 1;
# with standard error closed the report cannot reach the display connection.
case_startup_failure_hardened() {
  start_xvfb
  start_game "$BROKEN_GAME"
  await_window Anwendungsfehler >/dev/null
  kill -TERM "$GAME_PID"
  expect_exit 1
  "$BROKEN_GAME" >"$GAME_LOG" 2>&- &
  GAME_PID=$!
  keys_to "$(await_window Anwendungsfehler)" Return
  expect_exit 1
}

# Starts the game with `ulimit $1 $2` and waits until it ends, puts up its
# report's box (which a signal closes) or its first window (which a signal
# ends); sets OUTCOME to what happened: "exit CODE" or "started".
run_limited() {
  local option=$1 limit=$2
  (
    ulimit "$option" "$limit"
    exec "$GAME"
  ) >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  local state=
  wait_until 20 eval '! kill -0 "$GAME_PID" 2>/dev/null || { [ -n "$(window_named "Kuno Ferch")" ] && state=started; } ||
    [ -n "$(window_named Anwendungsfehler)" ]' || fail "the game neither ended nor showed a window named in WM_NAME with ulimit $option $limit"
  kill -0 "$GAME_PID" 2>/dev/null && kill -TERM "$GAME_PID"
  local code=0
  wait "$GAME_PID" || code=$?
  GAME_PID=
  OUTCOME=${state:-exit $code}
}

# Out of memory at any point of start-up ends the game with exit code 1 and
# its report on standard error (or the report's first words and what ran out),
# never an abort or a crash. The address space is limited from where the
# dynamic loader (whose failure, exit 127, is not the program's) first lets it
# run, up to where the game window opens. Xlib aborts on its own assertion
# when a reply cannot be stored; that abort, with Xlib's message, is not ours.
case_out_of_memory() {
  start_xvfb
  local low=16384 high=262144 middle outcome limit OUTCOME
  # The lowest limit the loader starts the program with, to a page.
  while [ $((high - low)) -gt 4 ]; do
    middle=$(((low + high) / 2))
    outcome=0
    (ulimit -v "$middle" && exec env -u DISPLAY "$GAME") >"$GAME_LOG" 2>&1 || outcome=$?
    if [ "$outcome" -eq 127 ]; then low=$middle; else high=$middle; fi
  done
  local runs=0
  for ((limit = high; ; limit += ${OOM_STEP:-256})); do
    runs=$((runs + 1))
    run_limited -v "$limit"
    outcome=$OUTCOME
    [ "$outcome" = started ] && break
    [ $limit -lt $((high + 65536)) ] || fail "the game did not start with ulimit -v $limit"
    # Xlib's own aborts, where memory runs out inside it.
    if [ "$outcome" = "exit 134" ] &&
      grep -q '^\[xcb\] Aborting, sorry about that\.$\|xcb_io\.c:[0-9]*: _XReply: Assertion' "$GAME_LOG"; then
      continue
    fi
    [ "$outcome" = "exit 1" ] || fail "$outcome with ulimit -v $limit"
    head -n 1 "$GAME_LOG" | grep -q '^Anwendungsfehler: .' || fail "no report with ulimit -v $limit"
    if grep -q 'terminate called\|Abort\|Segmentation' "$GAME_LOG"; then fail "an abort with ulimit -v $limit"; fi
    if grep -q 'accelerated renderer' "$GAME_LOG"; then fail "memory ran out, the report blames the renderer"; fi
  done
  [ "$runs" -gt 4 ] || fail "only $runs limits between the loader and the game window"
}

# With the fewest file descriptors the game can start with, Xlib cannot open
# its locale tables; the windows still have WM_NAME.
case_few_file_descriptors() {
  start_xvfb
  local limit outcome OUTCOME
  for limit in $(seq 3 64); do
    run_limited -n "$limit"
    outcome=$OUTCOME
    [ "$outcome" = started ] && break
    # Too few to load the program's libraries at all: the loader's failure.
    [ "$outcome" = "exit 127" ] && grep -q 'error while loading shared libraries' "$GAME_LOG" && continue
    [ "$outcome" = "exit 1" ] || fail "$outcome with ulimit -n $limit"
    grep -q '^Anwendungsfehler: ' "$GAME_LOG" || fail "no report with ulimit -n $limit"
  done
  [ "$outcome" = started ] || fail "the game did not start with up to 64 file descriptors"
  (
    ulimit -n "$limit"
    exec "$GAME"
  ) >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  GAME_WINDOW=$(await_window "Kuno Ferch")
  expect_names "$GAME_WINDOW" "Kuno Ferch" STRING
  expect_names "$(await_window Kunoferch)" Kunoferch STRING
  kill -TERM "$GAME_PID"
  expect_exit 0
}

# A server that refuses the client: the report says so with the server's own
# reason, on its own line after the report's first words.
case_refused_cookie() {
  start_xvfb
  local auth=$WORK/auth
  xauth -f "$auth" add "$DISPLAY" . 0123456789abcdef0123456789abcdef 2>/dev/null
  stop_xvfb
  local fifo=$WORK/authfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -auth "$auth" -nolisten tcp -noreset 3>"$fifo" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  local number code=0
  read -r -t 20 number <"$fifo" || skip "Xvfb did not start"
  xauth -f "$WORK/wrong" add ":$number" . ffffffffffffffffffffffffffffffff 2>/dev/null
  DISPLAY=:$number XAUTHORITY=$WORK/wrong "$GAME" >"$GAME_LOG" 2>&1 || code=$?
  [ "$code" -eq 1 ] || fail "exit code $code, expected 1"
  grep -q "^Anwendungsfehler: Exception EWindowSystemError im Modul Kunoferch bei [0-9A-F]\{8\}\.$" "$GAME_LOG" ||
    fail "no failure report"
  grep -Fxq "Cannot open the display: the server at DISPLAY=:$number refused the connection: Invalid MIT-MAGIC-COOKIE-1 key." "$GAME_LOG" ||
    fail "the report does not name the refusal"
  [ "$(wc -l <"$GAME_LOG")" -eq 2 ] || fail "more than the report on standard error"
}

"case_$1"
echo "passed: $1"
