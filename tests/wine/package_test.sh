#!/usr/bin/env bash
# package_test.sh PREFIX ZIP SCRIPT: unpacks the Windows package into a
# folder whose path has blanks and letters beyond ASCII, as a user may
# choose one, and runs the world round trip (world_round_trip.sh) with the
# program from there: it must find its DLLs, pictures and fonts beside
# itself, wherever that is.
set -euo pipefail
prefix=$1
zip=$2
script=$3
[ -f "$zip" ] || { echo "FAIL: no package $zip (cmake --build BUILD --target windows-package)"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
folder="$root/Mes jeux à Noël"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
programs=("$folder"/*/quorvel-tools.exe)
[ -f "${programs[0]}" ] || { echo "FAIL: no quorvel-tools.exe in the package's folder"; exit 1; }
for wanted in SDL2.dll SDL2_ttf.dll libpng16.dll README.txt fonts/DejaVuSans.ttf resources/sprites.json; do
  [ -e "$(dirname "${programs[0]}")/$wanted" ] || { echo "FAIL: the package has no $wanted"; exit 1; }
done
"$(dirname "$0")/world_round_trip.sh" "$prefix" "${programs[0]}" "$script"
