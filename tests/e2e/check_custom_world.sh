#!/usr/bin/env bash
# check_custom_world.sh DATA WORLD: the world file holds one custom block,
# Custom1, with the bytes of Custom/applied/CustomMine.png (which left the
# custom folder), and two placed Custom1 items drawing it; the world picture
# shows its colour (#FF00FF).
set -euo pipefail
data=$1
world=$2
app=${QT_APP:?the app under test}
applied="$data/Custom/applied/CustomMine.png"
[ -f "$applied" ] || { echo "no $applied"; exit 1; }
[ ! -e "$data/Custom/CustomMine.png" ] || { echo "the applied picture is still in the custom folder"; exit 1; }
json=$("$app" world dump "$data/$world.qrv")
customs=$(grep -c '"normal": ' <<<"$json" || true)
[ "$customs" = 1 ] || { echo "custom blocks: $customs"; exit 1; }
normal=$(grep -o '"normal": "[^"]*"' <<<"$json" | sed 's/"normal": "//; s/"$//')
[ "$normal" = "$(base64 -w0 "$applied")" ] || { echo "the stored picture differs from the file"; exit 1; }
grep -q '"name": "Custom1",' <<<"$json" || { echo "no block named Custom1"; exit 1; }
items=$(grep -c '"sprite": "Custom1' <<<"$json" || true)
[ "$items" = 2 ] || { echo "placed Custom1 items: $items"; exit 1; }
picture=$(mktemp --suffix=.png)
trap 'rm -f "$picture"' EXIT
"$app" world render "$data/$world.qrv" "$picture"
convert "$picture" -format %c histogram:info: | grep -qi '#FF00FF' || { echo "the world picture does not show the custom picture"; exit 1; }
