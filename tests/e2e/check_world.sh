#!/usr/bin/env bash
# check_world.sh FILE X...: the world file holds exactly one "Soil Block" per
# given x, on row y = 0, in the given order (its items' creation order).
set -euo pipefail
file=$1
shift
app=${QT_APP:?the app under test}
json=$("$app" world dump "$file")
names=$(grep -o '"name": "[^"]*"' <<<"$json" | sort -u)
[ "$names" = '"name": "Soil Block"' ] || { echo "unexpected items: $names"; exit 1; }
xs=$(grep -o '"x": -\?[0-9.]*' <<<"$json" | sed 's/"x": //' | tr '\n' ' ')
ys=$(grep -o '"y": -\?[0-9.]*' <<<"$json" | sed 's/"y": //' | sort -u | tr '\n' ' ')
[ "$xs" = "$* " ] || { echo "x in file order: $xs; expected: $*"; exit 1; }
[ "$ys" = "0 " ] || { echo "rows: $ys"; exit 1; }
