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

# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

"$app" --script "$layout_steps" --headless < /dev/null || fail "the layout dump did not run"
about=$("$locate" layout.json aboutBtn "$height") || fail "no aboutBtn in the menu"
quit=$("$locate" layout.json quitBtn "$height") || fail "no quitBtn in the menu"

start_xvfb 1600x1000
start_app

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
wait_app_end
echo "quit with exit code 0"
