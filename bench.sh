#!/usr/bin/env bash
# Builds Quorvel Tools with its benchmarks and runs every one of them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=${QT_BUILD_DIR:-build}
scripts/build.sh "$build" -DQT_BUILD_BENCH=ON
for bench in "$build"/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench"
done
