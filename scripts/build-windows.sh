#!/usr/bin/env bash
# Builds the 64-bit Windows program with MinGW-w64 and packs it:
#   build-windows.sh [cmake options...]
# The build folder is build-windows/, or the one QT_WINDOWS_BUILD_DIR names;
# the libraries come from scripts/build-windows-deps.sh (built once, then
# taken from its cache). The package is quorvel-tools-VERSION-windows-x64.zip
# in the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${QT_WINDOWS_BUILD_DIR:-$root/build-windows}
deps=$("$root/scripts/build-windows-deps.sh")
cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64.cmake" -DQT_WINDOWS_DEPS="$deps" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_BUILD_BENCH=OFF "$@"
cmake --build "$dir" -j"${QT_JOBS:-$(nproc)}"
cmake --build "$dir" --target windows-package
