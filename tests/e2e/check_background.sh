#!/usr/bin/env bash
# check_background.sh WORLD INDEX: the world file stores background INDEX,
# and the sky at the top of its stored thumbnail is not the sky of the same
# world's thumbnail with background 0.
set -euo pipefail
world=$1
index=$2
app=${QT_APP:?the app under test}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$app" world dump "$world" > "$work/world.json"
grep -q "\"bg\": $index," "$work/world.json" || { echo "bg is not $index: $(grep -o '"bg": [0-9-]*' "$work/world.json" | tail -1)"; exit 1; }
grep -o '"tempImg": "[^"]*"' "$work/world.json" | sed 's/"tempImg": "//; s/"$//' | base64 -d > "$work/stored.png"
sed "s/\"bg\": $index,/\"bg\": 0,/" "$work/world.json" > "$work/first.json"
"$app" world pack "$work/first.json" "$work/first.qrv"
"$app" world render "$work/first.qrv" "$work/first.png" --thumbnail
sky() { convert "$1" -crop 1440x40+0+0 -scale 1x1! -format '%[pixel:p{0,0}]' info:; }
stored=$(sky "$work/stored.png")
first=$(sky "$work/first.png")
[ "$stored" != "$first" ] || { echo "the thumbnail's sky is background 0's ($stored)"; exit 1; }
