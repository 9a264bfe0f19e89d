#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, made on first
# use; quiet unless the program itself prints. The cross build's tests run
# through it (CMAKE_CROSSCOMPILING_EMULATOR in cmake/MinGW-w64-x86_64.cmake).
# Usage: wine.sh PROGRAM.exe [ARGS...], or wine.sh --make-prefix to make the
# prefix only.
set -euo pipefail
wine=/usr/lib/wine/wine64
if [ ! -x "$wine" ]; then
  echo "wine.sh: $wine is missing (bash scripts/setup.sh windows installs it)" >&2
  exit 2
fi
export WINEPREFIX="${KUNO_WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build-windows/wine}"
export WINEDEBUG=-all
# No Wine dialog asks to install Mono or Gecko, and no Start-menu entry made
# in the prefix becomes a menu entry of this machine's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # Parallel test runs make the prefix once.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$wine" wineboot -i >/dev/null 2>&1 || {
        echo "wine.sh: wineboot could not make the prefix $WINEPREFIX" >&2
        exit 2
      }
      # The prefix is complete once its server has written it and ended.
      /usr/lib/wine/wineserver -w
      # Wine's own replacements of the classic Windows fonts (MS Sans Serif,
      # the game's font, among them), from fonts-wine: this Wine does not
      # find them where the package puts them, only in the prefix's fonts.
      for font in /usr/share/wine/fonts/*; do
        [ -f "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
      done
    fi
  ) 9>"$WINEPREFIX.lock"
fi
[ "${1:-}" != --make-prefix ] || exit 0
exec "$wine" "$@"
