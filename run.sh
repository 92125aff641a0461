#!/usr/bin/env bash
# Installs what the app needs and is missing, builds the app alone (no tests,
# no benchmarks) and starts it.
# Arguments are passed to the app (for example: ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh app
build=${QT_BUILD_DIR:-build}
scripts/build.sh "$build" -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCH=OFF
exec "$build/quorvel-tools" "$@"
