#!/bin/sh
# Installs the Debian packages that building, running and testing need,
# skipping the ones already there. Run as root on Debian 12 or later.
set -eu

PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev clang-format python3 curl
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  libcurl4-openssl-dev zlib1g-dev libcpp-httplib-dev qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev
  fonts-ipafont-gothic xvfb xauth"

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
