#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
set -euo pipefail

# Build: compiler, CMake, GoogleTest, SDL2 with SDL2_ttf, Xlib, zlib, the font.
# Virtual display and driving it: Xvfb, xdotool, xset, xprop, xclip, ImageMagick.
# The installed game: the desktop entry's and metainfo's validators, and what
# cpack needs for the package's dependencies (dpkg-shlibdeps, file).
packages=(g++ make cmake libgtest-dev libsdl2-dev libsdl2-ttf-dev libx11-dev zlib1g-dev fonts-dejavu-core
  xvfb xdotool x11-xserver-utils x11-utils xclip imagemagick desktop-file-utils appstream dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
