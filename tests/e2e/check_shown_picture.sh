#!/usr/bin/env bash
# check_shown_picture.sh FOLDER: FOLDER holds two world pictures, the first
# of the whole world and the second of what the planner showed (its blocks
# hidden): they differ around the cells 0..2 where the blocks stand, and
# are the same in the sky at the top left, far from them.
set -euo pipefail
folder=$1
mapfile -t pictures < <(ls -tr "$folder"/*.png)
[ "${#pictures[@]}" -eq 2 ] || { echo "pictures: ${pictures[*]}"; exit 1; }
differing() {
  compare -metric AE -crop "$1" "${pictures[0]}" "${pictures[1]}" null: 2>&1 || true
}
near=$(differing 180x150+1380+1020)
far=$(differing 300x200+0+0)
[ "$near" -gt 0 ] || { echo "the picture of what is shown still shows the blocks"; exit 1; }
[ "$far" -eq 0 ] || { echo "the pictures differ far from the blocks ($far pixels)"; exit 1; }
