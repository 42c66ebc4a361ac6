#!/bin/sh
# Builds Kanaboshi (the program and the command line, in Release, in
# build-run/) and opens its window on a writable copy of the sample data in
# run/ (the command line's result where there is no display).
# Installs what building and running need first.
set -eu
cd "$(dirname "$0")/.."

sh tools/install_deps.sh run
sh tools/configure.sh run
cmake --build --preset run -j "$(nproc)"

mkdir -p run
cp sample/Kanaboshi.dat sample/Toto.dat sample/League.csv sample/Aliases.csv sample/Pools.csv run/
[ -e run/Sensyu.dat ] || cp sample/Sensyu.dat run/
cd run
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ../build-run/app/kanaboshi
fi
echo "No display to open the window on: here is the command line's result instead."
exec ../build-run/cli/kanaboshi-cli run
