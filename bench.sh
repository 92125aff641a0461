#!/usr/bin/env bash
# Builds Quorvel Tools in the Release configuration with its benchmarks and
# runs every one of them. The benchmarks that present frames open the app's
# window: run under Xvfb (xvfb-run ./bench.sh) for the figures of a real
# display; without one they use SDL's "dummy" display.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=${QT_BENCH_BUILD_DIR:-build-release}
scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_BENCH=ON
for bench in "$build"/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench"
done
