# Helpers for the end-to-end tests on Wayland, sourced after lib.sh: a private
# headless sway (or weston, or KWin), the game as its client, keys and clicks
# through one virtual keyboard and pointer.
# Windows are sway's containers, named by their con id (KWin's windows by
# their UUID); lib.sh's window_named, keys_to and box_text come here while
# sway (or KWin) runs, so that await_window, answer_box and play.sh work here
# unchanged.

# Path of wayland_input (tests/e2e/WaylandInput.cpp).
WAYLAND_INPUT=${WAYLAND_INPUT:?path of the wayland_input program}
SWAY_PID=
INPUT_PID=
INPUT_IN=
INPUT_OUT=

# Starts sway on a headless output of scale $1 (1 unless given), in a runtime
# directory of its own, with a virtual keyboard and pointer (wayland_input);
# exports what clients need to reach it. Every window floats at its own size
# without borders, so a window's rectangle is its content.
# Where sway cannot be started the test is skipped, except in CI.
start_sway() {
  command -v sway >/dev/null || skip "there is no sway to start (Debian package sway)"
  local scale=${1:-1} dir="$WORK/sway"
  mkdir -p "$dir"
  rm -rf "$dir/run" "$dir/home"
  mkdir -m 0700 "$dir/run" "$dir/home"
  cat >"$dir/config" <<EOF
xwayland disable
output HEADLESS-1 mode 2560x1600 scale $scale
default_border none
default_floating_border none
for_window [title=".*"] floating enable
EOF
  # sway refuses to run as root: then it runs as nobody, which must reach
  # its files here.
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    chmod 0711 "$WORK"
    chmod 0755 "$dir"
    chown nobody:nogroup "$dir/run" "$dir/home"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  env -i PATH="$PATH" HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${as[@]}" sway -c "$dir/config" >"$dir/sway.log" 2>&1 &
  SWAY_PID=$!
  export XDG_RUNTIME_DIR="$dir/run"
  wait_until 20 sway_answers || skip "sway did not start: $(tail -n 3 "$dir/sway.log" | tr -s '\n' ' ' | cut -c1-300)"
  # The game is to find Wayland only.
  unset DISPLAY SDL_VIDEODRIVER
  WINDOW_SYSTEM=wayland
  start_input
}

# Succeeds once sway's sockets are there and it answers on its IPC socket;
# exports WAYLAND_DISPLAY and SWAYSOCK.
sway_answers() {
  kill -0 "$SWAY_PID" 2>/dev/null || return 1
  local ipc display
  ipc=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n 1)
  display=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  [ -n "$ipc" ] && [ -n "$display" ] || return 1
  export SWAYSOCK=$ipc WAYLAND_DISPLAY=$display
  swaymsg -t get_version >/dev/null 2>&1
}

# Starts wayland_input as a coprocess, whose pipes no program started later
# inherits (one holding its input open would keep it from ending), and waits
# until its keyboard and pointer are made: an empty line is answered once
# they are.
start_input() {
  coproc INPUT_HELPER { "$WAYLAND_INPUT" 2>"$WORK/input.log"; }
  INPUT_PID=$INPUT_HELPER_PID
  INPUT_OUT=${INPUT_HELPER[0]}
  INPUT_IN=${INPUT_HELPER[1]}
  send_input
}

# Types the keys and makes the clicks given (see WaylandInput.cpp; none:
# only waits for the devices) and waits until the compositor has them.
send_input() {
  local answer=
  printf '%s\n' "$*" >&"$INPUT_IN"
  read -r -t 20 answer <&"$INPUT_OUT" || true
  [ "$answer" = ok ] || fail "wayland_input did not send '$*': $(cat "$WORK/input.log")"
}

# Ends wayland_input (at the end of its input).
stop_input() {
  if [ -n "$INPUT_OUT" ]; then
    exec {INPUT_IN}>&- {INPUT_OUT}<&-
    INPUT_IN= INPUT_OUT=
    wait "$INPUT_PID" 2>/dev/null || echo "wayland_input ended with exit code $?" >&2
    INPUT_PID=
  fi
}

# Ends wayland_input and sway.
stop_sway() {
  stop_input
  if [ -n "$SWAY_PID" ]; then
    kill "$SWAY_PID" 2>/dev/null || true
    wait "$SWAY_PID" 2>/dev/null || true
    SWAY_PID=
  fi
  unset WAYLAND_DISPLAY SWAYSOCK
}
CLEANUP_STEPS+=(stop_sway)

# Prints field $2 (a jq expression on the container) of window $1.
window_field() {
  swaymsg -t get_tree | jq -r --argjson id "$1" "first(.. | objects | select(.id == \$id)) | $2"
}

# Id of the window titled $1, the first made if there are several.
wayland_window_named() {
  swaymsg -t get_tree 2>/dev/null |
    jq -r --arg title "$1" '[.. | objects | select(.pid != null and .name == $title) | .id] | min // empty'
}

# The content of window $1 as grim's geometry: "X,Y WxH" in layout pixels.
window_geometry() {
  window_field "$1" '.rect | "\(.x),\(.y) \(.width)x\(.height)"'
}

# Focuses window $1 and types the keys that follow.
wayland_keys_to() {
  local id=$1
  shift
  swaymsg "[con_id=$id] focus" >/dev/null || fail "cannot focus window $id"
  wait_until 20 eval '[ "$(window_field "$id" .focused)" = true ]' || fail "window $id did not get the focus"
  send_input "$@"
}

# The text of the message box $1, copied with one Ctrl+C: the game offers
# the clipboard with the serial of that key press. The clipboard holds
# lib.sh's mark first, and the copy is the text that replaces it: under
# weston, wl-copy sets the clipboard only once it has had the focus (and
# wl-paste takes it for a moment: keys_to gives it back), so a clipboard
# merely cleared could be cleared after the copy, or not at all, and show an
# earlier box's text; under KWin, wl-paste waits for ever on a clipboard
# never set. (wl-copy serves the mark in the background until the copy
# replaces it, holding none of this shell's pipes.)
wayland_box_text() {
  local id=$1 text=
  wl-copy -- "$CLIPBOARD_MARK" >/dev/null 2>&1
  wait_until 10 eval '[ "$(timeout 5 wl-paste --no-newline 2>/dev/null)" = "$CLIPBOARD_MARK" ]' ||
    fail "the clipboard cannot be set"
  keys_to "$id" ctrl+c
  wait_until 10 eval 'text=$(timeout 5 wl-paste --no-newline 2>/dev/null); [ -n "$text" ] && [ "$text" != "$CLIPBOARD_MARK" ]' ||
    fail "nothing copied from the box"
  printf '%s' "$text"
}

# Clicks window $1 at ($2, $3) of its content, in layout pixels.
click_in() { "${WINDOW_SYSTEM}_click_in" "$@"; }

wayland_click_in() {
  local x y
  read -r x y < <(window_field "$1" '.rect | "\(.x) \(.y)"')
  send_input "click=$((x + $2)),$((y + $3)),$(layout_size)"
}

# The size of sway's layout as wayland_input takes it: "W,H".
layout_size() {
  swaymsg -t get_tree | jq -r '.rect | "\(.width),\(.height)"'
}

# Saves what the output shows of window $1 as $2, in device pixels. The
# pointer (drawn into the output) goes to the layout's corner first, away
# from the windows, which sway centres.
window_screenshot() {
  send_input "move=0,0,$(layout_size)"
  grim -g "$(window_geometry "$1")" "$2"
}

WESTON_PID=

# Starts weston, a compositor that draws no window frames (it offers no
# xdg-decoration), headless, in a runtime directory of its own; exports what
# clients need to reach it. It has no seat: nothing can be typed or clicked
# there. Its renderer is GL (llvmpipe, in the compositor only): its pixman
# renderer leaves the padding byte of XRGB buffers in what it shows, and the
# screenshooter's PNG then loses every colour under an alpha of 0. --debug
# lets the screenshooter in.
# Where weston cannot be started the test is skipped, except in CI.
start_weston() {
  command -v weston >/dev/null || skip "there is no weston to start (Debian package weston)"
  local dir="$WORK/weston"
  rm -rf "$dir"
  mkdir -p "$dir"
  mkdir -m 0700 "$dir/run"
  printf '[shell]\nanimation=none\nstartup-animation=none\n' >"$dir/weston.ini"
  env -i PATH="$PATH" HOME="$dir" XDG_RUNTIME_DIR="$dir/run" weston --backend=headless-backend.so --use-gl \
    --width=1280 --height=800 --socket=wayland-kuno --debug --config="$dir/weston.ini" >"$dir/weston.log" 2>&1 &
  WESTON_PID=$!
  export XDG_RUNTIME_DIR="$dir/run" WAYLAND_DISPLAY=wayland-kuno
  wait_until 20 eval 'kill -0 "$WESTON_PID" 2>/dev/null && [ -S "$XDG_RUNTIME_DIR/wayland-kuno" ]' ||
    skip "weston did not start: $(tail -n 3 "$dir/weston.log" | tr -s '\n' ' ' | cut -c1-300)"
  unset DISPLAY SDL_VIDEODRIVER
}

stop_weston() {
  if [ -n "$WESTON_PID" ]; then
    kill "$WESTON_PID" 2>/dev/null || true
    wait "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=
  fi
}
CLEANUP_STEPS+=(stop_weston)

# Saves weston's whole output as $1, without the alpha the screenshooter adds.
weston_screenshot() {
  local dir="$WORK/weston/shots"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && weston-screenshooter) || fail "weston's screenshooter failed"
  convert "$dir"/*.png -alpha off "$1"
}

# The title bars libdecor drew in picture $1: one line "WxH+X+Y CAPTION"
# each, for every stretch of its frame colour (48,48,48) 24 or 25 pixels
# high and wider than 50 (a bar partly hidden by another window counts);
# CAPTION is "caption" where at least 40 lighter pixels (the title's glyphs)
# are in its middle third, "-" where not.
title_bars() {
  local picture=$1 w h x y light
  convert "$picture" -fill white -opaque 'srgb(48,48,48)' -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 8 null: |
    awk '$NF == "srgb(255,255,255)" { print $2 }' | tr 'x+' '  ' |
    while read -r w h x y; do
      [ "$h" -ge 24 ] && [ "$h" -le 25 ] && [ "$w" -gt 50 ] || continue
      light=$(convert "$picture" -crop "$((w / 3))x$h+$((x + w / 3))+$y" +repage -colorspace Gray -threshold 40% \
        -format '%[fx:int(mean*w*h+0.5)]' info:)
      if [ "$light" -ge 40 ]; then echo "${w}x$h+$x+$y caption"; else echo "${w}x$h+$x+$y -"; fi
    done
}

# Starts weston as a client of a private headless sway (start_sway), with
# an output of 1280 x 800 in a window of sway's, so that sway's virtual keyboard and pointer
# reach weston's seat and, through it, the game; weston draws no window
# frames, so libdecor does. The game is to find weston; grim, swaymsg and
# wayland_input stay with sway. Weston's windows are found by its
# scene-graph (weston-debug, let in by --debug).
start_nested_weston() {
  command -v weston >/dev/null || skip "there is no weston to start (Debian package weston)"
  start_sway
  local dir="$WORK/weston"
  rm -rf "$dir"
  mkdir -p "$dir"
  printf '[shell]\nanimation=none\nstartup-animation=none\n' >"$dir/weston.ini"
  SWAY_DISPLAY=$WAYLAND_DISPLAY
  env -i PATH="$PATH" HOME="$dir" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$SWAY_DISPLAY" \
    weston --backend=wayland-backend.so --use-pixman --width=1280 --height=800 --socket=wayland-weston \
    --debug --config="$dir/weston.ini" >"$dir/weston.log" 2>&1 &
  WESTON_PID=$!
  wait_until 20 eval 'kill -0 "$WESTON_PID" 2>/dev/null && [ -S "$XDG_RUNTIME_DIR/wayland-weston" ]' ||
    skip "weston did not start: $(tail -n 3 "$dir/weston.log" | tr -s '\n' ' ' | cut -c1-300)"
  export WAYLAND_DISPLAY=wayland-weston
  WINDOW_SYSTEM=weston
}

# What weston's scene-graph says of its views.
weston_scene() { timeout 10 weston-debug scene-graph 2>/dev/null; }

# Id (weston's surface id) of the window titled $1, the first made if there are several.
weston_window_named() {
  weston_scene | sed -n "s/.*surface ID \([0-9]*\), top-level window '\(.*\)' of .*/\1 \2/p" |
    awk -v title="$1" '{ id = $1; sub(/^[0-9]+ /, "") } $0 == title { print id }' | sort -n | head -n 1
}

# Gives window $1 weston's keyboard focus with a click near its content's
# bottom-left corner (the box's background, the game's road: nothing there
# answers a click), or with $2 = title on the title bar libdecor drew over
# it, left of the caption: weston 10 gives the focus to the bar's own
# surface then. Weston's output sits in its window in sway inside a frame of
# its own, as wide at the sides as at the bottom, with its title bar above.
weston_focus() {
  local x y bottom wx wy ww wh
  read -r wx wy ww wh < <(window_field "$(sway_weston_window)" '.rect | "\(.x) \(.y) \(.width) \(.height)"')
  read -r x y bottom < <(weston_scene | awk -v id="$1" '
    $0 ~ "surface ID " id ", top-level" { found = 1; next }
    found && /position:/ { gsub(/[(),]/, " "); print $2, $3, $6; exit }') || true
  [ -n "$x" ] || fail "weston shows no window $1"
  local side=$(((ww - 1280) / 2))
  local top=$((wy + wh - side - 800))
  if [ "${2:-}" = title ]; then
    send_input "click=$((wx + side + x + 20)),$((top + y - 12)),$(layout_size)"
  else
    send_input "click=$((wx + side + x + 5)),$((top + bottom - 5)),$(layout_size)"
  fi
}

# Sway's id of weston's window.
sway_weston_window() {
  swaymsg -t get_tree | jq -r '[.. | objects | select(.pid != null and (.name | startswith("Weston Compositor"))) | .id] | min // empty'
}

# Focuses window $1 and types the keys that follow.
weston_keys_to() {
  local id=$1
  shift
  weston_focus "$id"
  send_input "$@"
}

weston_box_text() { wayland_box_text "$@"; }

# Paths of kwin_windows (tests/e2e/KwinWindows.cpp) and of the screenshot
# script beside this file; only the KWin cases need them.
KWIN_WINDOWS=${KWIN_WINDOWS:-}
KWIN_SCREENSHOT="$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py"
KWIN_PID=
KWIN_BUS_PID=
# The size of KWin's output in the compositor's units.
KWIN_WIDTH=1600 KWIN_HEIGHT=1000

# Starts KWin on a virtual output of KWIN_WIDTH x KWIN_HEIGHT at scale $1
# (1 unless given), in a runtime directory of its own with a session bus of
# its own, and wayland_input, which types and clicks through KWin's fake
# input; exports what clients need to reach it. KWin frames no window here
# (it has no decoration theme installed), so a window's rectangle is its
# content. Its window list (kwin_windows), fake input, clipboard reader and
# screenshots are let in without asking. Where KWin cannot be started the
# test is skipped, except in CI.
start_kwin() {
  local installed scale=${1:-1} dir="$WORK/kwin"
  installed=$(command -v kwin_wayland) || skip "there is no KWin to start (Debian package kwin-wayland)"
  [ -n "$KWIN_WINDOWS" ] || fail "KWIN_WINDOWS does not name the kwin_windows program"
  rm -rf "$dir"
  mkdir -p "$dir"
  mkdir -m 0700 "$dir/run" "$dir/home"
  # The installed program carries a file capability, which a container may
  # not grant: then it cannot be run, and a plain copy can. The copy's name
  # ends in kwin_wayland, as KWin's own Qt platform plugin asks.
  cp "$installed" "$dir/kwin_wayland"
  export XDG_RUNTIME_DIR="$dir/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/run/bus"
  dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile --nosyslog \
    >"$dir/bus.log" 2>&1 &
  KWIN_BUS_PID=$!
  wait_until 20 eval '[ -S "$dir/run/bus" ]' || skip "the session bus did not start: $(tr -s '\n' ' ' <"$dir/bus.log" | cut -c1-300)"
  env -i PATH="$PATH" HOME="$dir/home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "$dir/kwin_wayland" --virtual \
    --socket wayland-kwin --width "$KWIN_WIDTH" --height "$KWIN_HEIGHT" --scale "$scale" --no-lockscreen >"$dir/kwin.log" 2>&1 &
  KWIN_PID=$!
  export WAYLAND_DISPLAY=wayland-kwin
  # (A KWin that ended is not waited for.)
  { wait_until 20 eval 'kwin_answers || ! kill -0 "$KWIN_PID" 2>/dev/null' && kwin_answers; } ||
    skip "KWin did not start: $(grep -v '^ ' "$dir/kwin.log" | tail -n 3 | tr -s '\n' ' ' | cut -c1-300)"
  unset DISPLAY SDL_VIDEODRIVER
  WINDOW_SYSTEM=kwin
  start_input
}

# Succeeds once KWin lists its windows and its screenshot service is on the bus.
kwin_answers() {
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] &&
    "$KWIN_WINDOWS" >/dev/null 2>&1 &&
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.kde.KWin.ScreenShot2 2>/dev/null | grep -q 'boolean true'
}

# Ends wayland_input, KWin and its session bus.
stop_kwin() {
  stop_input
  local pid
  for pid in "$KWIN_PID" "$KWIN_BUS_PID"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  KWIN_PID= KWIN_BUS_PID=
}
CLEANUP_STEPS+=(stop_kwin)

# KWin's windows, one line each: "UUID ACTIVE X Y WIDTH HEIGHT TITLE".
kwin_windows() { "$KWIN_WINDOWS"; }

# UUID of the window titled $1, the first made if there are several.
kwin_window_named() {
  kwin_windows | awk -v title="$1" '{ id = $1; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "") } $0 == title { print id; exit }'
}

# Field $2 (2: active, 3 and 4: x and y, 5 and 6: width and height) of window $1.
kwin_window_field() {
  kwin_windows | awk -v id="$1" -v field="$2" '$1 == id { print $field }'
}

# Activates window $1 and types the keys that follow.
kwin_keys_to() {
  local id=$1
  shift
  "$KWIN_WINDOWS" activate "$id" || fail "cannot activate window $id"
  wait_until 20 eval '[ "$(kwin_window_field "$id" 2)" = 1 ]' || fail "window $id did not get the focus"
  send_input "$@"
}

kwin_box_text() { wayland_box_text "$@"; }

# Clicks window $1 at ($2, $3) of its content, in layout pixels (KWin's
# fake pointer moves in the layout's coordinates).
kwin_click_in() {
  local x y
  read -r x y < <(kwin_windows | awk -v id="$1" '$1 == id { print $3, $4 }') || true
  [ -n "$x" ] || fail "KWin shows no window $1"
  send_input "click=$((x + $2)),$((y + $3)),$KWIN_WIDTH,$KWIN_HEIGHT"
}

# Saves window $1's content as $2, at the output's pixels.
kwin_window_screenshot() {
  /usr/bin/python3 "$KWIN_SCREENSHOT" "$1" "$2" || fail "no screenshot of window $1"
}

# Succeeds where the game's requests, which libwayland logged in GAME_LOG
# (WAYLAND_DEBUG=1), show that it asked for its window's fractional scale
# and had its buffer shown at the window's size of 740 x 500 through a
# viewport.
uses_fractional_scale() {
  grep -Eq -e '-> wp_fractional_scale_manager_v1@[0-9]+\.get_fractional_scale\(' "$GAME_LOG" &&
    grep -Eq -e '-> wp_viewport@[0-9]+\.set_destination\(740, 500\)' "$GAME_LOG"
}
