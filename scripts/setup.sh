#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
set -euo pipefail

# Build: compiler, CMake, GoogleTest, SDL2 with SDL2_ttf, Xlib, the font.
# Virtual display and driving it: Xvfb, xdotool, xset, xclip, ImageMagick.
# Fuzzing: clang with its libFuzzer and sanitizer runtimes.
packages=(g++ make cmake libgtest-dev libsdl2-dev libsdl2-ttf-dev libx11-dev fonts-dejavu-core
  xvfb xdotool x11-xserver-utils xclip imagemagick clang-14 libclang-rt-14-dev)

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
