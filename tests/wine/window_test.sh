#!/usr/bin/env bash
# window_test.sh PREFIX APP LOCATE STEPS: the Windows program in a real
# window under Wine, on a private Xvfb display, driven by xdotool as a user
# would: Planner, New world, type "wine", Create, a click on the grid
# places a block, then the menu button and Exit leave the planner (which
# saves the world), and Quit ends the program. The world file
# must then hold the placed block. Places come from a headless dump of the
# same screens at the window's size (STEPS, read by LOCATE). QT_WINE_SHOTS,
# when set, names a file that gets the picture of the placed block (or of
# the window before a click that changed nothing), to look at.
set -uo pipefail
prefix=$1
app=$2
locate=$3
steps=$4
# shellcheck source=wine_user.sh
. "$(dirname "$0")/wine_user.sh"

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/app.log" ] && cat "$work/app.log"
  exit 1
}
cd "$work" || exit 1
forget_the_user
# Wine keeps one desktop per prefix, made by the first program of a
# session: a session begun by headless runs has no display for a window.
# The test runs alone (RUN_SERIAL), so it waits for that session to end.
"${QT_WINESERVER:-/usr/lib/wine/wineserver64}" -w

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s display.txt ] && break
  sleep 0.1
done
[ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
DISPLAY=:$(head -n 1 display.txt)
export DISPLAY
echo "display $DISPLAY"

SDL_VIDEODRIVER=windows "$wine" "$app" >app.log 2>&1 </dev/null &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Quorvel Tools$" | head -n 1)
[ -n "$window" ] || fail "no window appeared"
read -r width height < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | tr '\n' ' ')
echo "window $window, ${width}x$height"

# The same screens headless at that size, for the places of the buttons.
(unset DISPLAY; "$wine" "$app" --script "$steps" --headless --size "${width}x$height" >dump.log 2>&1 </dev/null) ||
  fail "the layout dump did not run: $(cat dump.log)"
forget_the_user
place() { "$wine" "$locate" "$1" "$2" "$height" | tr -d '\r'; }
planner=$(place menu.json plannerBtn) || fail "no plannerBtn in the menu"
quit=$(place menu.json quitBtn) || fail "no quitBtn in the menu"
new_world=$(place create.json newWorldBtn) || fail "no newWorldBtn in the world list"
name_input=$(place create.json nameInput) || fail "no nameInput in the new-world panel"
create=$(place create.json createBtn) || fail "no createBtn in the new-world panel"
menu=$(place planner.json menuBtn) || fail "no menuBtn in the planner"
exit_button=$(place leave.json exitBtn) || fail "no exitBtn in the planner's menu panel"

snapshot() { import -window "$window" "$1" 2>/dev/null || fail "cannot take a screenshot"; }
colours() { convert "$1" -format %k info:; }
# Waits until the window's picture differs from BEFORE, at most TRIES
# tenths of a second.
changes_from() {
  for _ in $(seq "${2:-100}"); do
    snapshot now.png
    [ "$(compare -metric AE "$1" now.png null: 2>&1 | cut -d' ' -f1)" != "0" ] && return 0
    sleep 0.1
  done
  return 1
}
# The pointer goes there first and the click follows once Wine has shown
# the pointer's effect (a button lights up), as a user's would; then the
# click must change what the window shows.
click() {
  snapshot before.png
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $1 || fail "xdotool could not move to $1"
  changes_from before.png 10 && snapshot before.png
  xdotool click 1 || fail "xdotool could not click at $1"
  changes_from before.png || { cp before.png "${QT_WINE_SHOTS:-/dev/null}" 2>/dev/null; fail "clicking $2 at $1 changed nothing"; }
}

for _ in $(seq 100); do
  snapshot menu.png
  [ "$(colours menu.png)" -ge 16 ] && break
  sleep 0.1
done
[ "$(colours menu.png)" -ge 16 ] || fail "the window shows only $(colours menu.png) colours"

click "$planner" plannerBtn
click "$new_world" newWorldBtn
click "$name_input" nameInput
# Keys go to the focused window; there is no window manager to focus it.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool type --delay 50 wine
click "$create" createBtn
for _ in $(seq 100); do
  [ -f "$data/WINE.qrv" ] && break
  sleep 0.1
done
[ -f "$data/WINE.qrv" ] || fail "Create made no world file"
snapshot planner.png
# The middle of the window's left half lies on the grid, clear of the panels.
click "$((width / 3)) $((height / 2))" "the grid"
snapshot placed.png
click "$menu" menuBtn
click "$exit_button" exitBtn

# Back in the menu: Quit ends the program.
xdotool mousemove --window "$window" $quit click 1 || fail "xdotool could not click at $quit"
for _ in $(seq 200); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end at quitBtn $quit"
wait "$app_pid"
code=$?
app_pid=
[ "$code" -eq 0 ] || fail "the program ended with $code"

"$wine" "$app" world dump "C:\\users\\$windows_user\\Documents\\Quorvel Tools Data\\WINE.qrv" >world.json 2>dump.txt ||
  fail "world dump failed: $(cat dump.txt)"
placed=$(grep -c '"name":' world.json || true)
[ "$placed" -ge 1 ] || fail "the world file holds no item: $(grep -v tempImg world.json)"
echo "placed $placed item(s) in the real window; the program ended with 0"
cp placed.png "${QT_WINE_SHOTS:-/dev/null}" 2>/dev/null || true
