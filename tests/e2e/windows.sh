#!/usr/bin/env bash
# End-to-end tests of what only Windows players get: the release's setup
# program and zip, the clipboard held by another program, the window's icon
# at each density. Under Wine on a private X server. Usage: windows.sh CASE
# Besides lib.sh's: SETUP and ZIP (the release), VERSION (the game's),
# HOLD_CLIPBOARD (tests/e2e/HoldClipboard.cpp) and ASSETS (the icon's images).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play.sh"

# The files of the Wine prefix outside Windows' own folder, one a line.
prefix_files() {
  (cd "$KUNO_WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort)
}

# The uninstall key's values under root key $1 as "name=data" lines, or
# nothing without the key.
uninstall_values() {
  "$RUN_WITH" reg query "$1"'\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kunoferch' 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *\([A-Za-z]*\) *REG_[A-Z]* *\(.*\)$/\1=\2/p' || true
}

# The setup program run silently for scope $1 (user: the current user's, the
# default; all: everyone's, with /ALLUSERS) puts the game, its licences and
# uninstaller in that scope's programs folder, a Start-menu entry that starts
# it, and the uninstall key; the uninstaller run silently takes every file
# and the key away again.
install_and_uninstall() {
  local scope=$1 user root dir windir lnk option=
  user=$(id -un)
  if [ "$scope" = user ]; then
    root=HKCU
    dir="$KUNO_WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Kunoferch"
    windir='C:\users\'"$user"'\AppData\Local\Programs\Kunoferch'
    lnk="$KUNO_WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kuno Ferch.lnk"
  else
    root=HKLM
    option=/ALLUSERS
    dir="$KUNO_WINEPREFIX/drive_c/Program Files/Kunoferch"
    windir='C:\Program Files\Kunoferch'
    lnk="$KUNO_WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kuno Ferch.lnk"
  fi
  prefix_files >"$WORK/before"
  "$RUN_WITH" "$SETUP" /S $option || fail "the setup program failed for $scope"
  local file
  for file in Kunoferch.exe LICENSE.txt LICENSE-zlib.txt LICENSE-MinGW-w64.txt Uninstall.exe; do
    [ -f "$dir/$file" ] || fail "the setup program installed no $file in $dir"
  done
  [ -f "$lnk" ] || fail "no Start-menu entry $lnk"
  grep -aqF "$windir\Kunoferch.exe" "$lnk" || fail "the Start-menu entry does not point at $windir\Kunoferch.exe"

  local values expected size actual
  values=$(uninstall_values "$root")
  for expected in "DisplayName=Kuno Ferch" "DisplayVersion=$VERSION" "Publisher=The Kuno Ferch developers" \
    "DisplayIcon=$windir\Kunoferch.exe,0" "InstallLocation=$windir" \
    "UninstallString=\"$windir\Uninstall.exe\"${option:+ $option}" \
    "QuietUninstallString=\"$windir\Uninstall.exe\" /S${option:+ $option}"; do
    grep -qxF "$expected" <<<"$values" || fail "the uninstall key under $root lacks $expected; it holds: $values"
  done
  # The size Windows shows, in KiB, is the installed files'.
  size=$(sed -n 's/^EstimatedSize=0x//p' <<<"$values")
  [ -n "$size" ] || fail "the uninstall key has no EstimatedSize: $values"
  actual=$(find "$dir" -type f -printf '%s\n' | awk '{ n += $1 } END { print int(n / 1024) }')
  [ $((16#$size - actual)) -le 1 ] && [ $((actual - 16#$size)) -le 1 ] ||
    fail "EstimatedSize is $((16#$size)) KiB; the files take $actual KiB"

  # The game as the Start-menu entry starts it.
  "$RUN_WITH" start /unix "$lnk" >"$GAME_LOG" 2>&1 || fail "the Start-menu entry does not start"
  local game
  game=$(await_window "Kuno Ferch")
  answer_box Kunoferch "$GREETING"
  "$SEND_CLOSE" "$game"
  wait_until 20 eval '[ -z "$(window_named "Kuno Ferch")" ]' || fail "the installed game did not end"

  "$RUN_WITH" "$dir/Uninstall.exe" /S $option || fail "the uninstaller failed for $scope"
  # The uninstaller goes on from a copy of itself in the temporary folder,
  # whose folder Windows deletes when it next starts: the Wine session ends
  # when every program has, then Wine starts as Windows would.
  WINEPREFIX=$KUNO_WINEPREFIX timeout 60 /usr/lib/wine/wineserver -w || fail "the uninstaller did not end"
  [ ! -e "$dir" ] || fail "the uninstaller left $dir: $(ls -A "$dir")"
  "$RUN_WITH" wineboot -r || fail "Wine did not start again"
  stop_wine
  [ -z "$(uninstall_values "$root")" ] || fail "the uninstall key under $root is still there"
  prefix_files >"$WORK/after"
  diff "$WORK/before" "$WORK/after" >"$WORK/left" ||
    fail "the uninstaller for $scope left files behind: $(cat "$WORK/left")"
}

# Installed for the current user, then for all users, in a prefix of the
# test's own.
case_installer() {
  use_private_wine_prefix
  start_xvfb
  install_and_uninstall user
  install_and_uninstall all
}

# The zip holds a folder with the game, within 1 MB, and its licences;
# unpacked, the game starts from there.
case_release_zip() {
  local listing
  listing=$(unzip -Z1 "$ZIP" | sort | tr '\n' ' ')
  local folder=Kunoferch-$VERSION
  [ "$listing" = "$folder/ $folder/Kunoferch.exe $folder/LICENSE-MinGW-w64.txt $folder/LICENSE-zlib.txt $folder/LICENSE.txt " ] ||
    fail "the zip holds: $listing"
  unzip -q "$ZIP" -d "$WORK/unpacked" || fail "cannot unpack $ZIP"
  # The program a player downloads stays within 1 MB.
  local bytes
  bytes=$(stat -c %s "$WORK/unpacked/$folder/Kunoferch.exe")
  [ "$bytes" -le 1000000 ] || fail "the released program is $bytes bytes, more than 1 MB"
  start_xvfb
  start_past_greeting "$WORK/unpacked/$folder/Kunoferch.exe"
  "$SEND_CLOSE" "$GAME_WINDOW"
  expect_exit 0
}

# Ctrl+C in a box while another program holds the clipboard for a moment:
# the copy waits for it. Held longer than the copy waits, the copy fails and
# says so.
case_clipboard_held() {
  start_xvfb
  start_game
  local box row millis outcome text
  box=$(await_window Kunoferch)
  for row in 50:copied 400:refused; do
    millis=${row%%:*}
    outcome=${row#*:}
    x11_mark_clipboard
    xdotool windowfocus --sync "$box"
    "$RUN_WITH" "$HOLD_CLIPBOARD" Kunoferch "$millis" || fail "could not hold the clipboard"
    if [ "$outcome" = copied ]; then
      wait_until 10 x11_copied ||
        fail "nothing copied while the clipboard was held for $millis ms"
      [ "$text" = "$GREETING" ] || fail "copied '$text'"
      ! grep -q "clipboard" "$GAME_LOG" || fail "a copy that worked is reported as failed"
    else
      wait_until 10 grep -q "not copied to the clipboard: OpenClipboard" "$GAME_LOG" ||
        fail "a copy the clipboard refused for $millis ms is not reported"
    fi
  done
  keys_to "$box" Return
  GAME_WINDOW=$(await_window "Kuno Ferch")
  "$SEND_CLOSE" "$GAME_WINDOW"
  expect_exit 0
}

# Prints the images of the X window $1's _NET_WM_ICON (which Wine makes of
# the window's small and big icons) into $2-<width>.rgba, and their widths.
icon_images() {
  xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | python3 -c '
import struct, sys
numbers = [int(n) for n in sys.stdin.read().split("=", 1)[1].replace(",", " ").split()]
while numbers:
    width, height = numbers[0], numbers[1]
    pixels = numbers[2:2 + width * height]
    numbers = numbers[2 + width * height:]
    with open(f"{sys.argv[1]}-{width}.rgba", "wb") as out:
        for argb in pixels:
            out.write(struct.pack("4B", argb >> 16 & 255, argb >> 8 & 255, argb & 255, argb >> 24))
    print(width)
' "$2" | sort -n | tr '\n' ' '
}

# The window carries the icon's own images at the sizes Windows asks for at
# each density (16 and 32 pixels at 96 dpi, 24 and 48 at 144), pixel for
# pixel, never one scaled from another size.
case_icon_sizes() {
  use_private_wine_prefix
  local row dpi sizes got size source
  for row in 96:16,32 144:24,48; do
    dpi=${row%%:*}
    sizes=${row#*:}
    start_xvfb "$dpi"
    "$RUN_WITH" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null ||
      fail "cannot set LogPixels in the Wine prefix $KUNO_WINEPREFIX"
    start_past_greeting
    got=$(icon_images "$GAME_WINDOW" "$WORK/icon-$dpi")
    [ "$got" = "${sizes/,/ } " ] || fail "at $dpi dpi the window's icons are $got pixels wide, expected ${sizes/,/ }"
    for size in ${sizes/,/ }; do
      # The 32-pixel image is the program's icon file's, the others are drawn for their size.
      source="$ASSETS/kunoferch-$size.png"
      [ "$size" -ne 32 ] || source="$ASSETS/mainicon.ico"
      convert "$source" -depth 8 rgba:"$WORK/expected-$size.rgba"
      cmp -s "$WORK/expected-$size.rgba" "$WORK/icon-$dpi-$size.rgba" ||
        fail "at $dpi dpi the $size-pixel icon is not the image of $(basename "$source")"
    done
    "$SEND_CLOSE" "$GAME_WINDOW"
    expect_exit 0
    stop_wine
    stop_xvfb
  done
}

"case_$1"
echo "passed: $1"
