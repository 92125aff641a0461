#!/usr/bin/env bash
# terminated_on_a_full_disk.sh APP STEPS: the app in a real window on a
# private Xvfb display, over a world on a full disk (a tiny tmpfs over the
# data folder and the app's own data, filled to the last byte, in a mount
# namespace of this test's own). The steps open the world and change it;
# then SIGTERM ends the app: with nowhere to write the world or its recovery
# copy it logs that the changes are lost and exits with 4, and the world
# file is as it was. Exits 77 (skipped) where no disk can be mounted.
set -uo pipefail
if [ -z "${QT_E2E_HOME:-}" ]; then
  exec "$(dirname "$0")/run_in_home.sh" "$0" "$@"
fi
if [ -z "${QT_E2E_OWN_MOUNTS:-}" ]; then
  unshare --mount --propagation private true 2>/dev/null || { echo "SKIP: no mount namespace of its own"; exit 77; }
  QT_E2E_OWN_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi
app=$1
steps=$2
data="$HOME/Documents/Quorvel Tools Data"
own="$HOME/.local/share/quorvel-tools"

# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"
# An app still running at the end is killed outright: ended by SIGTERM it
# would first try to write to the full disk.
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

mkdir -p "$data" "$own"
for folder in "$data" "$own"; do
  mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null || { echo "SKIP: cannot mount a small disk"; exit 77; }
done
cp "$QT_FIXTURES_DIR/worlds/empty.qrv" "$data/FULL.qrv"
before=$(sha256sum < "$data/FULL.qrv")
for folder in "$data" "$own"; do
  dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null
done

start_xvfb 1600x1000

SDL_VIDEODRIVER=x11 "$app" --script "$steps" > app.log 2>&1 < /dev/null &
app_pid=$!
for _ in $(seq 300); do
  [ -s changed.json ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended before the change: $(cat app.log)"
  sleep 0.1
done
[ -s changed.json ] || fail "the steps did not reach the change: $(cat app.log)"
kill -TERM "$app_pid"
code=
for _ in $(seq 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid"
    code=$?
    break
  fi
  sleep 0.1
done
app_pid_left=$app_pid
app_pid=
[ -n "$code" ] || { kill -KILL "$app_pid_left"; fail "SIGTERM did not end the app"; }
cat app.log
[ "$code" -eq 4 ] || fail "exit code $code, expected 4"
grep -q "could be written nowhere: the changes since its last save are lost" app.log ||
  fail "no log line says the changes are lost"
[ "$(sha256sum < "$data/FULL.qrv")" = "$before" ] || fail "the world file changed"
echo "SIGTERM on a full disk: logged, exit code 4, world file as it was"
