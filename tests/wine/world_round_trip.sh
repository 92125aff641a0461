#!/usr/bin/env bash
# world_round_trip.sh PREFIX APP SCRIPT: runs the Windows program APP under
# Wine (in the prefix PREFIX) through SCRIPT headless, then checks what it
# left in the Windows user's folders: the world "ÇA VA" with its two Soil
# Blocks, read back by the program's own "world dump" given the name on its
# command line, and the world's picture. Nothing may be reported as an error.
set -euo pipefail
prefix=$1
app=$2
script=$3
# shellcheck source=wine_user.sh
. "$(dirname "$0")/wine_user.sh"
forget_the_user

fail() {
  echo "FAIL: $*"
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$wine" "$app" --script "$script" --headless >stdout.txt 2>stderr.txt </dev/null || {
  cat stdout.txt stderr.txt
  fail "the scripted run failed"
}
cat stderr.txt
! grep -q '^\[error\]' stderr.txt || fail "the run reported an error"

[ -f "$data/ÇA VA.qrv" ] || fail "no world file \"ÇA VA.qrv\" in $data: $(ls "$data")"
"$wine" "$app" world dump "C:\\users\\$windows_user\\Documents\\Quorvel Tools Data\\ÇA VA.qrv" >world.json 2>dump.txt ||
  fail "world dump failed: $(cat dump.txt)"
items=$(tr -d '\n\r' <world.json | sed 's/": */":/g; s/, *"/,"/g' |
  grep -o '"name":"[^"]*","sprite":"[^"]*","type":[0-9]*,"zIndex":[0-9]*,"x":[0-9.]*,"y":[0-9.]*' |
  sed 's/"name":"\([^"]*\)","sprite":"\([^"]*\)".*"x":\([0-9.]*\),"y":\([0-9.]*\)/\1 (\2) at \3,\4/' | tr '\n' ';')
[ "$items" = "Soil Block (Soil Block alt) at 0,0;Soil Block (Soil Block alt) at 1,0;" ] || fail "items in the world file: $items"

shots=("$pictures"/ÇA\ VA_*.png)
[ "${#shots[@]}" -eq 1 ] && [ -f "${shots[0]}" ] || fail "world pictures: $(ls "$pictures" 2>&1)"
size=$(identify -format '%wx%h' "${shots[0]}")
[ "$size" = 2880x2160 ] || fail "the world picture is $size"
colours=$(convert "${shots[0]}" -format '%k' info:)
[ "$colours" -gt 1 ] || fail "the world picture is blank"
echo "the world and its picture are in the Windows user's folders"
