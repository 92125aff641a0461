#!/usr/bin/env bash
# window_taps_test.sh APP LOCATE STEPS: quick taps in a real window on a
# private Xvfb display: every press and release comes from one `xdotool
# click` with no delay between them, as a touchpad tap gives them.
#   1. taps open the planner and a new world TAPS;
#   2. twelve taps on the grid place twelve blocks;
#   3. a tap on Stats opens the statistics and they stay open; a second
#      tap closes them; a tap on Menu opens the menu and it stays open;
#   4. a tap on "Save and exit" saves the world: it holds the twelve blocks.
# Button places come from a headless run of the same screens (STEPS) in a
# home of its own.
set -uo pipefail
if [ -z "${QT_E2E_HOME:-}" ]; then
  exec "$(dirname "$0")/run_in_home.sh" "$0" "$@"
fi
app=$1
locate=$2
steps=$3
height=800
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

layout=$PWD/layout-home
mkdir -p "$layout"
env HOME="$layout" XDG_CONFIG_HOME="$layout/.config" XDG_DATA_HOME="$layout/.local/share" \
  XDG_DOCUMENTS_DIR="$layout/Documents" XDG_PICTURES_DIR="$layout/Pictures" \
  "$app" --script "$steps" --headless < /dev/null > layout.log 2>&1 || fail "the layout run failed: $(cat layout.log)"
at() { "$locate" "$1" "$2" "$height" || echo "none"; }
planner_btn=$(at menu.json plannerBtn)
new_world=$(at list.json newWorldBtn)
name_input=$(at dialog.json nameInput)
create=$(at dialog.json createBtn)
stats=$(at planner.json statsBtn)
menu=$(at planner.json menuBtn)
exit_btn=$(at planner-menu.json exitBtn)
for place in "$planner_btn" "$new_world" "$name_input" "$create" "$stats" "$menu" "$exit_btn"; do
  [ "$place" != none ] || fail "a button is missing from the layout run's screens"
done

start_xvfb 1600x1000
start_app

shot() { import -window "$window" "$1" 2>/dev/null || fail "cannot take a screenshot"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != "0" ]; }
# settle NAME: the window's picture once two looks 0.2 s apart agree, in NAME.
settle() {
  shot "$1"
  for _ in $(seq 50); do
    sleep 0.2
    shot settle.png
    differs "$1" settle.png || return 0
    cp settle.png "$1"
  done
  fail "the window does not settle"
}
# tap X Y: press and release at window pixel (X, Y) with nothing between.
tap() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $1 click 1 || fail "xdotool could not tap at $1"
}
# tap_changes X Y WHAT: a tap that must change what the window shows, and
# the change lasts.
tap_changes() {
  settle before.png
  tap "$1"
  settle after.png
  differs before.png after.png || fail "a tap on $2 at $1 changed nothing (or it did not last)"
  echo "tap on $2 at $1: the window changed"
}

settle menu.png
tap_changes "$planner_btn" "World Planner"
tap_changes "$new_world" "New World"
tap "$name_input"
xdotool type --delay 0 taps
tap_changes "$create" "Create"
for i in $(seq 0 11); do
  tap_changes "$((300 + 50 * i)) 300" "the grid ($i)"
done
tap_changes "$stats" "Stats"
tap_changes "$stats" "Stats again"
tap_changes "$menu" "Menu"
tap_changes "$exit_btn" "Save and exit"
kill -TERM "$app_pid"
wait_app_end

world="$HOME/Documents/Quorvel Tools Data/TAPS.qrv"
[ -f "$world" ] || fail "no world TAPS was saved"
placed=$("$app" world dump "$world" | grep -c '"name": "Soil Block"')
[ "$placed" -eq 12 ] || fail "the world holds $placed blocks after twelve taps"
echo "twelve taps placed twelve blocks"
