#!/bin/sh
# Builds the Debian package kanaboshi_<version>_amd64.deb in build-package/
# with CPack, after checking the desktop entry and the AppStream metainfo.
# Prints the package's path, size, Depends and Recommends lines.
set -eu
cd "$(dirname "$0")/.."

sh tools/install_deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DKANABOSHI_BENCH=OFF
cmake --build build-package -j "$(nproc)"
desktop-file-validate resources/kanaboshi.desktop
appstreamcli validate --no-net build-package/app/io.github.kanaboshi.Kanaboshi.metainfo.xml
(cd build-package && cpack -G DEB >/dev/null)

deb="$(ls build-package/kanaboshi_*_*.deb)"
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends
dpkg-deb --field "$deb" Recommends
