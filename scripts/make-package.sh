#!/usr/bin/env bash
# Makes the Debian package of the app: make-package.sh [BUILD_DIR]. Installs
# what is missing, builds the app alone (in build/ unless told otherwise)
# and leaves quorvel-tools_VERSION_ARCH.deb in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
build=${1:-${QT_BUILD_DIR:-build}}
scripts/build.sh "$build" -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCH=OFF
(cd "$build" && cpack -B .)
ls "$build"/quorvel-tools_*.deb
