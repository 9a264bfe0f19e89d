# Helpers for the checks of an installed game: what its desktop entry says,
# its icons, and starting it the way a launcher does. Needs tests/e2e/lib.sh.

APP_ID=de.kunoferch.kunoferch
ICON_SIZES=(16 24 32 48 64 128 256)

# The value of key $2 in the desktop entry $1.
entry_value() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

# Checks the files under the install prefix $1 (as installed, DESTDIR
# included): the desktop entry and the metainfo pass their validators, the
# metainfo launches the entry, and the entry's icon is there at every size.
check_installed_files() {
  local prefix=$1 entry metainfo icon size file
  entry=$prefix/share/applications/$APP_ID.desktop
  metainfo=$prefix/share/metainfo/$APP_ID.metainfo.xml
  [ -f "$entry" ] || fail "no desktop entry at $entry"
  [ -f "$metainfo" ] || fail "no metainfo at $metainfo"
  desktop-file-validate "$entry" >"$WORK/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$WORK/validate.log")"
  appstreamcli validate --no-net "$metainfo" >"$WORK/validate.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$WORK/validate.log")"
  grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $APP_ID.desktop"
  icon=$(entry_value "$entry" Icon)
  for size in "${ICON_SIZES[@]}"; do
    file=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$file" ] || fail "no icon '$icon' at ${size}x${size}: $file"
    [ "$(identify -format '%wx%h %m' "$file")" = "${size}x${size} PNG" ] ||
      fail "$file is $(identify -format '%wx%h %m' "$file"), expected a ${size}x${size} PNG"
  done
  for file in LICENSE DejaVuSans.LICENSE; do
    [ -s "$prefix/share/doc/kunoferch/$file" ] || fail "no $file in $prefix/share/doc/kunoferch"
  done
}

# Starts the program of the desktop entry $1 as a launcher does, finding a
# bare program name on PATH, and checks it is the program at $2.
start_from_entry() {
  local entry=$1 expected=$2 words program
  read -r -a words <<<"$(entry_value "$entry" Exec)"
  [ ${#words[@]} -eq 1 ] || fail "Exec takes no arguments or field codes here: '${words[*]}'"
  program=$(command -v "${words[0]}") || fail "'${words[0]}' of the entry's Exec is not on PATH ($PATH)"
  [ "$program" -ef "$expected" ] || fail "Exec runs $program, not the installed $expected"
  start_game "$program"
}
