#!/usr/bin/env bash
# The game installed with `cmake --install` into a staging folder (DESTDIR):
# its files pass the desktop validators, and it starts from its launcher
# entry with the window class the entry names.
# Usage: installed.sh BUILD_FOLDER   (CMAKE_COMMAND: the cmake to install with)
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
build=${1:?build folder}

prefix=$WORK/root/usr
DESTDIR=$WORK/root "${CMAKE_COMMAND:-cmake}" --install "$build" --prefix /usr >"$WORK/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$WORK/install.log")"
check_installed_files "$prefix"
# The metainfo together with the entry and icons it refers to.
appstreamcli validate-tree --no-net "$WORK/root" >"$WORK/validate.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$WORK/validate.log")"

entry=$prefix/share/applications/$APP_ID.desktop
export PATH="$prefix/bin:$PATH"
start_xvfb
start_from_entry "$entry" "$prefix/bin/Kunoferch"
game=$(await_window "Kuno Ferch")
box=$(await_window Kunoferch)
# Desktops match the window to its entry by the class part of WM_CLASS.
class=$(xprop -id "$game" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
[ "$class" = "$(entry_value "$entry" StartupWMClass)" ] ||
  fail "the window's class is '$class', the entry's StartupWMClass '$(entry_value "$entry" StartupWMClass)'"
keys_to "$box" Return
wait_until 20 eval '[ -z "$(window_named Kunoferch)" ]' || fail "the greeting stays open"
keys_to "$game" alt+F4
expect_exit 0
echo "passed: installed"
