#!/bin/sh
# Builds Kanaboshi and opens its window on a writable copy of the sample data
# in run/ (the command line's result where there is no display). Installs
# what it needs first.
set -eu
cd "$(dirname "$0")/.."

sh tools/install_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

mkdir -p run
cp sample/Kanaboshi.dat sample/Toto.dat run/
[ -e run/Sensyu.dat ] || cp sample/Sensyu.dat run/
cd run
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ../build/app/kanaboshi
fi
echo "No display to open the window on: here is the command line's result instead."
exec ../build/cli/kanaboshi-cli run
