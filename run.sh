#!/usr/bin/env bash
# Installs what is missing, builds Quorvel Tools and starts it.
# Arguments are passed to the app (for example: ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=${QT_BUILD_DIR:-build}
scripts/build.sh "$build" -DQT_BUILD_BENCH=OFF
exec "$build/quorvel-tools" "$@"
