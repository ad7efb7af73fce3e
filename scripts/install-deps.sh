#!/usr/bin/env bash
# Installs the Debian packages the suite needs, only those that are missing.
# Safe to run again: a machine that has everything returns at once.
set -euo pipefail

PACKAGES=(
  build-essential g++ clang cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libjpeg62-turbo-dev libpng-dev
  libogg-dev libvorbis-dev libvorbisfile3 vorbis-tools
  libsdl2-dev libx11-dev libxcomposite-dev
  libfreetype-dev fonts-dejavu-core fontconfig
  bison flex libfl-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libwxgtk3.2-dev
  libgtk-3-dev
  xvfb xauth openbox ccache
  xdotool imagemagick
  locales python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, so the tests that parse numbers under it run instead of
# being skipped.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the de_DE.UTF-8 locale"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
