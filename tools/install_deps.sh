#!/bin/sh
# Installs the Debian packages that building and running need (argument
# "run"), or those and what testing and packaging need too (no argument),
# skipping the ones already there. Run as root on Debian 12 or later.
set -eu

# qt6-charts-dev needs libqt6opengl6-dev, which it does not name; the window
# shows Qt's own dialogs in Japanese (qt6-translations-l10n) and draws its
# texts with the IPA Gothic faces.
RUN_PACKAGES="cmake ninja-build g++
  libcli11-dev nlohmann-json3-dev libcsv-dev libeigen3-dev libcmark-dev
  libcurl4-openssl-dev qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
  qt6-translations-l10n
  libgl-dev libfontconfig-dev
  fonts-ipafont-gothic"
# libclang-rt-dev is the runtime of Debian's default clang (the fuzz build);
# xvfb, xauth, xdotool and imagemagick serve tools/screenshot.sh; dpkg-dev,
# desktop-file-utils and appstream tools/package.sh; python3-numpy and
# python3-scipy tools/reference_models.py, its test and bench/goals_fit_scipy.py.
TEST_PACKAGES="clang libclang-rt-dev clang-format curl python3 python3-numpy python3-scipy zlib1g-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  dpkg-dev desktop-file-utils appstream"

case "${1:-all}" in
  run) packages="$RUN_PACKAGES" ;;
  all) packages="$RUN_PACKAGES $TEST_PACKAGES" ;;
  *)
    echo "usage: sh tools/install_deps.sh [run]" >&2
    exit 2
    ;;
esac

missing=""
for package in $packages; do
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
