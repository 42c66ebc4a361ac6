#!/bin/sh
# Configures one of CMakePresets.json's presets, with ccache as the compiler
# launcher when it is installed (and none when it is not, even in a folder
# configured with it before).
set -eu
cd "$(dirname "$0")/.."
cmake --preset "$1" -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)"
