#!/usr/bin/env bash
# window_taps_test.sh APP LOCATE STEPS: quick taps in a real window on a
# private Xvfb display: every press and release comes from one `xdotool
# click` with no delay between them, as a touchpad tap gives them.
#   1. taps open the planner and a new world TAPS;
#   2. twelve taps on the grid place twelve blocks;
#   3. a tap on Stats opens the statistics and they stay open; a second
#      tap closes them; a tap on Menu opens the menu and it stays open;
#   4. two drags, each one xdotool command with no pause (press, moves,
#      release past the window's right edge), on the rows at y = 450 and
#      y = 550 paint every cell from the press to the world's right edge; a
#      right-button flick on the second row from x = 700 past the edge
#      removes its cells from there to the edge;
#   5. a tap on "Save and exit" saves the world: it holds the twelve taps'
#      blocks and the drags' rows.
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
# Window pixel (X, Y) on the screen, and a screen column past the window's
# right edge.
eval "$(xdotool getwindowgeometry --shell "$window")"
past_edge=$((X + WIDTH + 40))
[ "$past_edge" -lt 1600 ] || fail "the window reaches the screen's right edge: no room to leave it"
# flick BUTTON Y FROM...: press at window pixel (FIRST, Y), jump to the
# others and then past the window's right edge, release there: all one
# command, no pause.
flick() {
  local button=$1 y=$2 first=$3 moves=()
  shift 3
  for x in "$@"; do moves+=(mousemove --window "$window" "$x" "$y"); done
  xdotool mousemove --window "$window" "$first" "$y" mousedown "$button" "${moves[@]}" \
    mousemove "$past_edge" "$((Y + y))" mouseup "$button" || fail "xdotool could not drag on row $y"
}
for row in 450 550; do
  settle before.png
  flick 1 "$row" 400 600 800
  settle after.png
  differs before.png after.png || fail "a fast drag on row $row painted nothing"
done
# The pointer is back in the window (its cell shown) before the flick, as
# a hand's is when it presses.
xdotool mousemove --window "$window" 700 550 || fail "xdotool could not move the pointer"
settle before.png
flick 3 550 700
settle after.png
differs before.png after.png || fail "a fast right-button flick on row 550 removed nothing"
echo "fast drags painted and a flick removed"
xdotool mousemove --window "$window" 700 550 || fail "xdotool could not move the pointer"
tap_changes "$stats" "Stats"
tap_changes "$stats" "Stats again"
tap_changes "$menu" "Menu"
tap_changes "$exit_btn" "Save and exit"
kill -TERM "$app_pid"
wait_app_end

world="$HOME/Documents/Quorvel Tools Data/TAPS.qrv"
[ -f "$world" ] || fail "no world TAPS was saved"
dump=$("$app" world dump "$world")
# The items' cells, "x y" a line, and the xs of each row, in order.
cells=$(paste -d ' ' <(grep -o '"x": -\?[0-9]*' <<<"$dump" | sed 's/.*: //') \
  <(grep -o '"y": -\?[0-9]*' <<<"$dump" | sed 's/.*: //'))
rows=$(cut -d ' ' -f 2 <<<"$cells" | sort -n | uniq -c | sort -k 2 -n -r | awk '{print $2}')
[ "$(wc -l <<<"$rows")" -eq 3 ] || fail "the world's blocks lie on rows $(echo $rows), not on three"
row_xs() { awk -v y="$1" '$2 == y {print $1}' <<<"$cells" | sort -n; }
# contiguous XS...: the xs follow each other without a gap.
contiguous() { [ "$(($2 - $1 + 1))" -eq "$(wc -l <<<"$3")" ]; }
read -r taps_row drag_row flick_row <<<"$(echo $rows)"
[ "$(row_xs "$taps_row" | wc -l)" -eq 12 ] || fail "the taps' row holds $(row_xs "$taps_row" | wc -l) blocks, not 12"
drag=$(row_xs "$drag_row")
flicked=$(row_xs "$flick_row")
drag_first=$(head -n 1 <<<"$drag") drag_last=$(tail -n 1 <<<"$drag")
flick_first=$(head -n 1 <<<"$flicked") flick_last=$(tail -n 1 <<<"$flicked")
contiguous "$drag_first" "$drag_last" "$drag" || fail "the fast drag left gaps: $(echo $drag)"
contiguous "$flick_first" "$flick_last" "$flicked" || fail "the second row has gaps: $(echo $flicked)"
# 40: the world's last column (80 columns, -39 to 40).
[ "$drag_last" -eq 40 ] ||
  fail "the fast drag stopped at x = $drag_last, short of the world's right edge"
[ "$flick_first" -eq "$drag_first" ] || fail "the second drag began at $flick_first, the first at $drag_first"
[ "$flick_last" -lt "$drag_last" ] && [ "$((drag_last - flick_last))" -ge 3 ] ||
  fail "the right-button flick removed $((drag_last - flick_last)) cells up to the edge"
echo "twelve taps placed twelve blocks; the fast drag painted $drag_first to $drag_last;" \
  "the flick removed $((flick_last + 1)) to $drag_last"
