#!/usr/bin/env bash
# The Debian package: made by cpack, installed with dpkg, started from its
# launcher entry up to the greeting, and removed again without a trace.
# It installs system-wide, so it runs only as root, and never where the game
# is installed already. Usage: deb.sh BUILD_FOLDER
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
build=${1:?build folder}
skip() {
  echo "SKIPPED: $*"
  exit 77
}

[ "$(id -u)" -eq 0 ] || skip "installing the package system-wide needs root"
installed_state() { dpkg-query -W -f='${db:Status-Abbrev}' kunoferch 2>/dev/null || true; }
[ "$(installed_state)" != "ii " ] || skip "kunoferch is installed on this machine already; leaving it alone"

"${CPACK_COMMAND:-cpack}" --config "$build/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/package/kunoferch_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no kunoferch package: $(cat "$WORK/cpack.log")"
# Its dependencies: the libraries the program links (found by
# dpkg-shlibdeps) and a plugin of libdecor's, loaded at run time, which
# draws the window frames on compositors that draw none.
depends=$(dpkg-deb -f "${debs[0]}" Depends)
echo "Depends: $depends"
tr ',' '\n' <<<"$depends" | grep -qx ' *libdecor-0-plugin-1-cairo | libdecor-0-plugin-1' ||
  fail "the package does not depend on a libdecor plugin: Depends: $depends"
for library in libdecor-0-0 libwayland-client0 libxkbcommon0 libsdl2-2.0-0; do
  tr ',' '\n' <<<"$depends" | grep -q "^ *$library\b" || fail "the package does not depend on $library: Depends: $depends"
done

# Whatever happens below, the machine is left without the package.
remove_if_installed() {
  [ "$(installed_state)" = "ii " ] && dpkg -r kunoferch >/dev/null 2>&1
  cleanup
}
trap remove_if_installed EXIT
dpkg -i "${debs[0]}" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.log")"
dpkg -L kunoferch >"$WORK/files"
check_installed_files /usr

start_xvfb
start_from_entry "/usr/share/applications/$APP_ID.desktop" /usr/bin/Kunoferch
game=$(await_window "Kuno Ferch")
box=$(await_window Kunoferch)
keys_to "$box" Return
wait_until 20 eval '[ -z "$(window_named Kunoferch)" ]' || fail "the greeting stays open"
keys_to "$game" alt+F4
expect_exit 0

dpkg -r kunoferch >"$WORK/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$WORK/dpkg.log")"
[ "$(installed_state)" != "ii " ] || fail "kunoferch is still installed after dpkg -r"
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after dpkg -r"
done <"$WORK/files"
echo "passed: deb"
