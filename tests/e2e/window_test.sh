#!/usr/bin/env bash
# window_test.sh APP LOCATE LAYOUT_STEPS: the app in a real window on a
# private Xvfb display, driven by real input (xdotool):
#   1. the window "Quorvel Tools" appears and shows the app (many colours);
#   2. a click on "aboutBtn" changes what the window shows;
#   3. a click on "quitBtn" ends the app with exit code 0.
# Button places come from a headless dump of the same layout.
set -uo pipefail
if [ -z "${QT_E2E_HOME:-}" ]; then
  exec "$(dirname "$0")/run_in_home.sh" "$0" "$@"
fi
app=$1
locate=$2
layout_steps=$3
height=800

xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

"$app" --script "$layout_steps" --headless < /dev/null || fail "the layout dump did not run"
about=$("$locate" layout.json aboutBtn "$height") || fail "no aboutBtn in the menu"
quit=$("$locate" layout.json quitBtn "$height") || fail "no quitBtn in the menu"

# -displayfd: Xvfb picks a free display itself and writes its number once
# it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> display.txt 2> xvfb.log &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s display.txt ] && break
  sleep 0.1
done
[ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
DISPLAY=:$(head -n 1 display.txt)
export DISPLAY
echo "display $DISPLAY"

SDL_VIDEODRIVER=x11 "$app" > app.log 2>&1 < /dev/null &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quorvel Tools$" | head -n 1)
[ -n "$window" ] || fail "no window appeared: $(cat app.log)"
echo "window $window"

# Shows the app once the picture has settled: at least this many colours.
min_colours=16
snapshot() {
  import -window "$window" "$1" 2>/dev/null || fail "cannot take a screenshot"
}
colours() { convert "$1" -format %k info:; }
settled=
for _ in $(seq 50); do
  sleep 0.2
  snapshot menu.png
  if [ "$(colours menu.png)" -ge "$min_colours" ]; then
    settled=yes
    break
  fi
done
[ -n "$settled" ] || fail "the window shows only $(colours menu.png) colours"
echo "menu shows $(colours menu.png) colours"

click() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $1 sleep 0.2 click 1 || fail "xdotool could not click at $1"
}

click "$about"
changed=
for _ in $(seq 30); do
  sleep 0.2
  snapshot about.png
  difference=$(compare -metric AE menu.png about.png null: 2>&1 || true)
  if [ "${difference%% *}" != "0" ]; then
    changed=yes
    break
  fi
done
[ -n "$changed" ] || fail "clicking aboutBtn at $about changed nothing"
echo "aboutBtn changed $difference pixels"

click "$quit"
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "the app did not quit after quitBtn at $quit"
fi
wait "$app_pid"
code=$?
app_pid=
[ "$code" -eq 0 ] || fail "the app exited with $code: $(cat app.log)"
echo "quit with exit code 0"
