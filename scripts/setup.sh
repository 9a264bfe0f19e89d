#!/usr/bin/env bash
# Installs the Debian packages a task needs, when missing.
# Usage: setup.sh [game|demo|package|lint|bench|test|windows|web]
#   game: building the game alone (the player's command)
#   demo: playing a scripted round on a virtual display and keeping pictures of it
#   package: building the game and its Debian package
#   lint: checking the sources' format and running clang-tidy on them
#   bench: building the benchmarks and measuring the game against a bare SDL2
#          program (callgrind, strace, Google Benchmark, a virtual display)
#   windows: cross-building the game and its unit tests for Windows and
#            running them under Wine
#   web: building the game for the browser with emscripten and running its
#        unit tests under node
#   test: everything the test command needs: the game, the test suites, the
#         end-to-end tests, the checks of the installed game and its
#         package, the benchmarks, the Windows and browser builds and their
#         tests (the default)
set -euo pipefail

# Compiler, CMake, ccache (a compiler cache that a new clone or a second
# build folder reuses), SDL2, FreeType, Xlib, zlib, the font built into the
# game; for the game's own Wayland backend libwayland-client with
# wayland-scanner and the protocols' descriptions, xkbcommon, and libdecor
# with its plugin, which draws the window frames where the compositor does not.
game=(g++ make cmake pkg-config ccache libsdl2-dev libfreetype-dev libx11-dev zlib1g-dev fonts-dejavu-core
  libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev libdecor-0-dev libdecor-0-plugin-1-cairo)
# A virtual display, driving it and taking pictures: Xvfb, xdotool, xset, ImageMagick.
demo=(xvfb xdotool x11-xserver-utils imagemagick)
# What cpack needs to find the package's dependencies: dpkg-shlibdeps, file.
package=("${game[@]}" dpkg-dev file)
# clang-format and clang-tidy, the headers of everything the sources use (and
# the KWin protocols' descriptions, which the test tools' are generated
# from), and jq to read the compile commands.
lint=("${game[@]}" libgtest-dev libxtst-dev libbenchmark-dev plasma-wayland-protocols clang-format-14 clang-tidy-14
  jq)
# The end-to-end tests on Wayland: a headless compositor (sway), screenshots
# (grim), its clipboard (wl-clipboard), jq to read its window tree, and the
# virtual keyboard's client (wayland-scanner, xkbcommon); weston, a second
# headless compositor that offers no server-side decorations, so the window
# frames libdecor draws are tried there; KWin, the one compositor here that
# offers fractional scales (and viewports), on a session bus of its own
# (dbus-daemon, dbus-send), typed into through its fake input and its windows
# listed through its window management (the protocols' descriptions), and
# its screenshots taken over the bus by Python.
wayland=(sway grim wl-clipboard jq libwayland-bin libxkbcommon-dev weston kwin-wayland plasma-wayland-protocols
  dbus-daemon dbus-bin python3-dbus)
# The game and its test tools (the benchmarks are built with them), valgrind's
# callgrind, strace, Google Benchmark and jq to read its results, and what
# the game on Wayland is measured with.
bench=("${game[@]}" "${demo[@]}" libgtest-dev libxtst-dev valgrind strace libbenchmark-dev jq "${wayland[@]}")
# Emscripten and node to run what it builds; GoogleTest's and FreeType's
# sources (FreeType's through apt-get source, which needs dpkg-dev and xz)
# built for wasm; the host build of the picture converter needs the game's
# packages; fontTools cuts the built-in font down to the characters the game
# can show; headless Chromium runs the page's end-to-end tests, driven
# through its DevTools protocol by Debian's Python with its websocket client;
# the desktop game's start screen, which the page's is compared with, is
# taken on a virtual display (and its greeting read through the clipboard);
# Firefox ESR plays the page's cases too, headless, driven through its
# WebDriver BiDi websocket by the same client, so the page is tried in a
# second browser engine.
web=("${game[@]}" "${demo[@]}" emscripten nodejs googletest dpkg-dev xz-utils python3-fonttools chromium
  python3-websocket xclip firefox-esr)

# The MinGW-w64 cross compiler (posix threads) and zlib for it; GoogleTest's
# sources, built for Windows; Wine to run the tests, with its fonts (only
# recommended by Wine's package): without them Wine has no MS Sans Serif,
# the font the game's layout names, and draws in whatever face the host has;
# the host build of the picture converter and of the end-to-end tests' X11
# helpers needs the game's packages and XTest; the end-to-end tools (virtual
# display, xdotool, xclip, xprop and xwininfo, ImageMagick); NSIS (makensis)
# builds the release's setup program (CMake itself packs its zip, which the
# tests unpack with unzip); Python reads the window's icon images in the tests.
windows=("${game[@]}" "${demo[@]}" g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64 fonts-wine
  xz-utils libxtst-dev xclip x11-utils nsis unzip python3)

# GoogleTest; the clipboard and window properties (xclip, xprop); Python for
# the end-to-end tests' X server that never answers; the desktop
# entry's and metainfo's validators; clang with its libFuzzer and sanitizer
# runtimes for fuzzing; what scripts/lint.sh needs; what
# the benchmarks need, as they are built with the tests and run; what the
# end-to-end tests on Wayland need; what the Windows build and the browser
# build and their tests need.
test=("${package[@]}" "${demo[@]}" libgtest-dev libxtst-dev xclip x11-utils python3 desktop-file-utils appstream
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14 jq "${bench[@]}"
  "${wayland[@]}" "${windows[@]}" "${web[@]}")

case "${1:-test}" in
  game) packages=("${game[@]}") ;;
  demo) packages=("${demo[@]}") ;;
  package) packages=("${package[@]}") ;;
  lint) packages=("${lint[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  test) packages=("${test[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  web) packages=("${web[@]}") ;;
  *)
    echo "setup.sh: unknown task '$1' (game, demo, package, lint, bench, test, windows or web)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
# Another set-up may hold apt's locks (two builds started at once): wait for it.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
