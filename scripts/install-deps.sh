#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev locales-all
          clang libclang-rt-14-dev clang-format-14 clang-tidy-14 binutils-mingw-w64-x86-64 libsdl2-dev netpbm
          libsqlite3-dev libpixman-1-dev libfreetype-dev libfontconfig-dev fontconfig fonts-liberation2 fonts-dejavu-core
          libjpeg62-turbo-dev libpng-dev imagemagick zenity xvfb openbox xdotool x11-utils x11-apps python3-xlib
          ffmpeg libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
