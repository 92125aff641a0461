#!/usr/bin/env bash
# window_place_test.sh APP: the window's place on a 1366 x 768 screen, in a
# real window on a private Xvfb display, driven by real input (xdotool):
#   1. the first start opens at most 90% of the screen, centred, so the
#      whole window (its top row and its bottom row) is on the screen;
#   2. moved and resized, then F11 twice (full screen and back), it is
#      where and as large as it was;
#   3. ended while full screen, the next start opens it where and as large
#      as it was before F11.
set -uo pipefail
if [ -z "${QT_E2E_HOME:-}" ]; then
  exec "$(dirname "$0")/run_in_home.sh" "$0" "$@"
fi
app=$1
# shellcheck source=window_lib.sh
source "$(dirname "$0")/window_lib.sh"

geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
# wait_geometry "X=.. Y=.. WIDTH=.. HEIGHT=..": until the window has it.
wait_geometry() {
  for _ in $(seq 50); do
    [ "$(geometry)" = "$1 " ] && return 0
    sleep 0.1
  done
  fail "the window is at $(geometry), expected $1"
}
press() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers "$1" || fail "xdotool could not press $1"
}

start_xvfb 1366x768
start_app
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "first start: $WIDTH x $HEIGHT at $X, $Y"
[ "$WIDTH" -le 1229 ] && [ "$HEIGHT" -le 691 ] || fail "the window takes more than 90% of 1366 x 768"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ] ||
  fail "the window is not wholly on the screen"
[ $((X * 2 + WIDTH)) -eq 1366 ] || [ $((X * 2 + WIDTH)) -eq 1365 ] || fail "the window is not centred"

xdotool windowsize "$window" 1000 650 windowmove "$window" 100 50
wait_geometry "X=100 Y=50 WIDTH=1000 HEIGHT=650"
press F11
press F11
wait_geometry "X=100 Y=50 WIDTH=1000 HEIGHT=650"
echo "F11 twice: back at 1000 x 650 at 100, 50"

press F11
kill -TERM "$app_pid"
wait_app_end
start_app
wait_geometry "X=100 Y=50 WIDTH=1000 HEIGHT=650"
echo "next start: 1000 x 650 at 100, 50 again"
kill -TERM "$app_pid"
wait_app_end
