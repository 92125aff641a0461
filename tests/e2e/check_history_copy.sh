#!/usr/bin/env bash
# check_history_copy.sh DATA WORLD FIXTURES: after WORLD's newest restore
# point was opened as a copy and the planner left, the world "WORLD HH-MM"
# (the point's time) holds the point's items in their places (loading may
# change a category, as for any world); WORLD is still the empty
# fixture world, and its three restore points, the damaged one too, are
# as they were.
set -euo pipefail
data=$1 world=$2 fixtures=$3
app=${QT_APP:?the app under test}
points="$data/Restore Point"
mapfile -t own < <(ls "$points" | grep -E "^${world}_[0-9]{8}_[0-9]{6}\.qrv$" | sort)
[ "${#own[@]}" -eq 3 ] || { echo "restore points of $world: ${#own[@]}, expected 3"; ls "$points"; exit 1; }
newest=${own[2]}
stamp=${newest#"${world}_"}
copy="$data/$world ${stamp:9:2}-${stamp:11:2}.qrv"
[ -f "$copy" ] || { echo "no copy $copy"; ls "$data"; exit 1; }
items() { "$app" world dump "$1" | grep -E '"(sprite|x|y)":'; }
[ -n "$(items "$points/$newest")" ] || { echo "the restore point has no items"; exit 1; }
diff <(items "$points/$newest") <(items "$copy") || { echo "the copy's items differ from the restore point's"; exit 1; }
cmp "$data/$world.qrv" "$fixtures/empty.qrv" || { echo "$world was changed"; exit 1; }
cmp "$points/$newest" "$fixtures/full.qrv" || { echo "the restore point was changed"; exit 1; }
damaged=$(grep -l 'not a world' "$points"/"${world}"_*.qrv | wc -l)
[ "$damaged" -eq 1 ] || { echo "the damaged restore point is gone or changed"; exit 1; }
