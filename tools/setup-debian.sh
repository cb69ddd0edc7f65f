#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the stand-in host need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git gzip time mold
  juce-modules-source-data
  libasound2-dev libfreetype-dev libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
  zlib1g-dev libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev
  libboost1.81-dev libgtest-dev libgmock-dev libbenchmark-dev valgrind
  libsecret-1-dev libexpat1-dev libsimdjson-dev
  xvfb xauth x11-utils xdotool imagemagick librsvg2-bin libxml2-utils locales
  chordii midicsv
  libsndfile1-dev libmp3lame-dev xdg-utils sox libsox-fmt-mp3
  libcairo2-dev qpdf poppler-utils
  fontconfig-config fonts-dejavu-core fonts-liberation2 fonts-noto-core fonts-comfortaa
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
