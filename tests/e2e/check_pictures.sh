#!/usr/bin/env bash
# check_pictures.sh WORLD FOLDER: the world's stored thumbnail is a
# 1440 x 1080 picture of more than one colour, and FOLDER holds one world
# picture of 2880 x 2160.
set -euo pipefail
world=$1
folder=$2
app=${QT_APP:?the app under test}
thumb=$(mktemp --suffix=.png)
trap 'rm -f "$thumb"' EXIT
"$app" world dump "$world" | grep -o '"tempImg": "[^"]*"' | sed 's/"tempImg": "//; s/"$//' | base64 -d > "$thumb"
size=$(identify -format '%wx%h' "$thumb")
[ "$size" = 1440x1080 ] || { echo "thumbnail is $size"; exit 1; }
colours=$(convert "$thumb" -format '%k' info:)
[ "$colours" -gt 1 ] || { echo "thumbnail is blank ($colours colour)"; exit 1; }
pictures=("$folder"/THUMB_*.png)
[ "${#pictures[@]}" -eq 1 ] && [ -f "${pictures[0]}" ] || { echo "pictures: ${pictures[*]}"; exit 1; }
size=$(identify -format '%wx%h' "${pictures[0]}")
[ "$size" = 2880x2160 ] || { echo "world picture is $size"; exit 1; }
