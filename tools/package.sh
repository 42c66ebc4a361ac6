#!/bin/sh
# Builds the Debian package kanaboshi_<version>_amd64.deb with CPack, after
# checking the desktop entry and the AppStream metainfo. Packages the build
# in the folder given (configured with the install prefix /usr, as the
# presets "dev" and "package" are; the test script passes its tested build),
# or else a Release build of its own in build-package/. Prints the package's
# path, size, Depends and Recommends lines.
set -eu
cd "$(dirname "$0")/.."

sh tools/install_deps.sh
build="${1:-}"
if [ -z "$build" ]; then
  build=build-package
  sh tools/configure.sh package
fi
cmake --build "$build" -j "$(nproc)"
desktop-file-validate resources/kanaboshi.desktop
appstreamcli validate --no-net "$build/app/io.github.kanaboshi.Kanaboshi.metainfo.xml"
rm -f "$build"/kanaboshi_*_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

deb="$(ls "$build"/kanaboshi_*_*.deb)"
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends
dpkg-deb --field "$deb" Recommends
