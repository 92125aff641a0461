#!/usr/bin/env bash
# Installs the Debian packages that are missing: those the app needs
# (install-deps.sh app), those and what making its Debian package needs
# (install-deps.sh package) or its Windows program (install-deps.sh
# windows), or all of them and what the tests and the benchmarks need
# (install-deps.sh, the default). Runs as root, or through sudo otherwise.
set -euo pipefail

# What the app needs to build and run (./run.sh), then what the tests and
# benchmarks need on top (./test.sh).
app_packages=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libpng-dev libdeflate-dev libjpeg62-turbo-dev libpugixml-dev nlohmann-json3-dev
  libcurl4-openssl-dev libjemalloc-dev
)
test_packages=(
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick
  desktop-file-utils appstream lintian
)

# The Debian package (scripts/make-package.sh) needs dpkg-shlibdeps besides
# the app's own.
package_packages=(dpkg-dev)

# The Windows program (scripts/build-windows.sh): the MinGW-w64 cross
# compiler, dpkg-source and its unpackers for the libraries' Debian sources,
# Wine to run its picture generator and its tests, zip tools for its package.
windows_packages=(g++-mingw-w64-x86-64-posix dpkg-dev bzip2 xz-utils wine64 wine zip unzip)

packages=("${app_packages[@]}")
case "${1:-all}" in
  app) ;;
  package) packages+=("${package_packages[@]}") ;;
  windows) packages+=("${windows_packages[@]}") ;;
  all) packages+=("${package_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [app|package|windows|all]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
