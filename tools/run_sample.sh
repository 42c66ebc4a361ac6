#!/bin/sh
# Builds Kanaboshi and runs it on a writable copy of the sample data in run/.
# Installs what it needs first.
set -eu
cd "$(dirname "$0")/.."

sh tools/install_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

mkdir -p run
cp sample/Kanaboshi.dat sample/Toto.dat run/
[ -e run/Sensyu.dat ] || cp sample/Sensyu.dat run/
cd run
exec ../build/cli/kanaboshi-cli run
