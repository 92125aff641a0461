#!/usr/bin/env bash
# Installs what is missing, builds Quorvel Tools three times and runs every
# test: the unit tests and the end-to-end tests (headless scripts, the
# command line, and the real window under Xvfb with xdotool) in the normal
# build; the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer; and the Windows program (cross-built with
# MinGW-w64, its libraries from Debian's sources, cached) with its unit
# tests and end-to-end tests under Wine, its zip package included.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=${QT_BUILD_DIR:-build}
asan=${QT_ASAN_BUILD_DIR:-build-asan}
windows=${QT_WINDOWS_BUILD_DIR:-build-windows}
jobs=$(nproc)

echo "== normal build ($build)"
scripts/build.sh "$build" -DQT_BUILD_TESTS=ON -DQT_BUILD_BENCH=ON
echo "== sanitizer build ($asan)"
scripts/build.sh "$asan" -DQT_SANITIZE=ON -DQT_BUILD_TESTS=ON -DQT_BUILD_BENCH=OFF
echo "== Windows build ($windows)"
QT_WINDOWS_BUILD_DIR=$windows scripts/build-windows.sh -DQT_BUILD_TESTS=ON

status=0
echo "== unit and end-to-end tests"
ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=1
echo "== unit tests under ASan and UBSan"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$asan" --output-on-failure -j"$jobs" -LE e2e || status=1
echo "== the Windows program's tests under Wine"
ctest --test-dir "$windows" --output-on-failure -j"$jobs" || status=1

if [ $status -eq 0 ]; then
  echo "== all tests passed"
else
  echo "== some tests failed"
fi
exit $status
