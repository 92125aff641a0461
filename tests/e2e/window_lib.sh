# Sourced by the real-window tests: a private Xvfb display, the app's
# window on it, and the clean-up of both. Needs $app set by the caller.
# shellcheck shell=bash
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

# start_xvfb WxH: a display of that size; exports DISPLAY. -displayfd:
# Xvfb picks a free display itself and writes its number once it accepts
# clients.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3> display.txt 2> xvfb.log &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s display.txt ] && break
    sleep 0.1
  done
  [ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
  DISPLAY=:$(head -n 1 display.txt)
  export DISPLAY
  echo "display $DISPLAY ($1)"
}

# start_app ARGS...: the app in the window, its window id in $window.
start_app() {
  SDL_VIDEODRIVER=x11 "$app" "$@" > app.log 2>&1 < /dev/null &
  app_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quorvel Tools$" | head -n 1)
  [ -n "$window" ] || fail "no window appeared: $(cat app.log)"
  echo "window $window"
}

# wait_app_end: waits for the app to end; fails unless it ends with 0.
wait_app_end() {
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the app did not end"
  wait "$app_pid"
  local code=$?
  app_pid=
  [ "$code" -eq 0 ] || fail "the app exited with $code: $(cat app.log)"
}
