#!/bin/sh
# Installs the Debian packages that building, running and testing need,
# skipping the ones already there. Run as root on Debian 12 or later.
set -eu

# libclang-rt-dev is the runtime of Debian's default clang (the fuzz build);
# qt6-charts-dev needs libqt6opengl6-dev, which it does not name;
# xdotool and imagemagick serve tools/screenshot.sh; dpkg-dev,
# desktop-file-utils and appstream tools/package.sh.
PACKAGES="cmake ninja-build g++ clang libclang-rt-dev clang-format python3 curl
  libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev libcsv-dev libeigen3-dev
  libcurl4-openssl-dev zlib1g-dev qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
  qt6-translations-l10n
  libgl-dev libfontconfig-dev
  fonts-ipafont-gothic xvfb xauth xdotool imagemagick
  dpkg-dev desktop-file-utils appstream"

missing=""
for package in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $package"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends $missing
fi
