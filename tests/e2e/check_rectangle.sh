#!/usr/bin/env bash
# check_rectangle.sh FILE NAME X0 Y0 X1 Y1: the world file holds exactly one
# item NAME on every cell of the rectangle from (X0, Y0) to (X1, Y1), and
# nothing else.
set -euo pipefail
file=$1 name=$2 x0=$3 y0=$4 x1=$5 y1=$6
app=${QT_APP:?the app under test}
json=$("$app" world dump "$file")
names=$(grep -o '"name": "[^"]*"' <<<"$json" | sort -u)
[ "$names" = "\"name\": \"$name\"" ] || { echo "unexpected items: $names"; exit 1; }
cells=$(awk -F': ' '/"x":/ { gsub(",", "", $2); x = $2 } /"y":/ { gsub(",", "", $2); print x "," $2 }' <<<"$json" | sort)
expected=$(for ((x = x0; x <= x1; x++)); do for ((y = y0; y <= y1; y++)); do echo "$x,$y"; done; done | sort)
[ "$cells" = "$expected" ] || { echo "cells: $(tr '\n' ' ' <<<"$cells")"; echo "expected: $(tr '\n' ' ' <<<"$expected")"; exit 1; }
