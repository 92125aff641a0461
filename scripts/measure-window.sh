#!/usr/bin/env bash
# measure-window.sh [BUILD_DIR]: the app in a real window on a private Xvfb
# display, measured as a user feels it. BUILD_DIR (default build-release)
# is built in the Release configuration first when it holds no app.
#
#   idle menu, idle planner   processor use over 10 s, from /proc/PID/stat
#   zooming, automatic save,  frame times from the app's own frame log
#   world picture             (QT_FRAME_LOG): engine + draw + present
#   200 worlds in the menu    resident memory (/proc/PID/status: now, peak) and
#                             the time from the list shown to its last change
#
# The planner runs open a full world as users build them: every cell holds
# a background, a block or a prop (which never share a cell), a special and
# a wire, each the next item of its category's catalogue. Sixteen catalogue
# items animate (lava, water, torches ...), and a world showing them changes
# ten times a second, so the
# idle planner is measured twice: with that world, and with the same world
# made of items that stay still. A third idle run places animated blocks
# by hand in a new world, one by one at uneven times. Everything happens in
# a home folder of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
if [ ! -x "$build/quorvel-tools" ]; then
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
app=$(realpath "$build/quorvel-tools")
resources=$(realpath "$build/resources")

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "$keep" ]; then echo "logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
keep=${QT_MEASURE_KEEP:-}
for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR XDG_PICTURES_DIR; do unset "$name"; done
export HOME=$work/home
mkdir -p "$HOME"
data="$HOME/Documents/Quorvel Tools Data"

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
export SDL_VIDEODRIVER=x11

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percent of one core that process $1 uses over $2 seconds.
cpu_percent() {
  local before after
  before=$(ticks "$1")
  sleep "$2"
  after=$(ticks "$1")
  awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN {printf "%.1f", 100 * t / hz / s}'
}
start_app() {  # start_app LOG [app arguments...]
  local log=$1
  shift
  QT_FRAME_LOG=$log "$app" "$@" > "$work/app.log" 2>&1 < /dev/null &
  app_pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name "^Quorvel Tools$" > /dev/null ||
    { echo "no window: $(cat "$work/app.log")"; exit 1; }
}
stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}
# idle_use NAME SETTLE: the processor use over 10 s of the app running
# $work/NAME.script, from SETTLE seconds after its window showed.
idle_use() {
  start_app "$work/$1.log" --script "$work/$1.script"
  sleep "$2"
  echo "processor: $(cpu_percent "$app_pid" 10)% of one core over 10 s (goal 2%)"
  wait_app
}
wait_app() {
  wait "$app_pid" || { echo "the app failed: $(cat "$work/app.log")"; exit 1; }
  app_pid=
}
# frames LOG FROM TO: median and slowest engine + draw + present of the
# frames between FROM and TO seconds after the planner opened.
frames() {
  python3 - "$@" <<'PY'
import os, sys
log, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
if not os.path.exists(log):
    sys.exit(print("no frame log (this app does not write QT_FRAME_LOG)"))
rows = [line.split() for line in open(log).read().splitlines()[1:]]
opened = next(float(r[1]) for r in rows if r[2] == "1")
work = sorted(float(r[4]) + float(r[5]) + float(r[6]) for r in rows
              if r[2] == "1" and start <= float(r[1]) - opened <= end)
print(f"median {work[len(work) // 2]:.1f} ms, slowest {work[-1]:.1f} ms over {len(work)} frames")
PY
}

echo "== full world"
world_json() {  # world_json still|all
python3 - "$resources/Planner" "$1" <<'PY'
import json, os, sys
folder, which = sys.argv[1], sys.argv[2]
animated = {f.rsplit(" ", 1)[0] for f in os.listdir(os.path.join(folder, "Animations"))}
def names(category):
    return sorted(f[:-4] for f in os.listdir(os.path.join(folder, category))
                  if f.endswith(".png") and not f.startswith("Custom")
                  and (which == "all" or f[:-4] not in animated))
kinds = {"Blocks": (0, 3), "Backgrounds": (1, 1), "Props": (2, 4), "Specials": (3, 5), "Wires": (4, 6)}
items, cell = [], 0
for layer in ["Backgrounds", "Blocks", "Specials", "Wires"]:
    for x in range(-39, 41):
        for y in range(-29, 31):
            category = "Props" if layer == "Blocks" and (x + y) % 2 == 0 else layer
            pool = names(category)
            name = pool[cell * 7 % len(pool)]
            kind, z = kinds[category]
            items.append({"name": name, "sprite": name, "type": kind, "zIndex": z, "x": x, "y": y, "z": 0})
            cell += 1
print(json.dumps({"form": "WorldData", "tempImg": "", "bg": 0, "customBg": "", "custom": [],
                  "adsWatched": 0, "list": items, "listVersion": 2}))
PY
}
world_json all > "$work/full.json"
world_json still > "$work/still.json"
mkdir -p "$data"
"$app" world pack "$work/full.json" "$data/FULL.qrv"
"$app" world pack "$work/still.json" "$data/STILL.qrv"
# A first visit and leave stores the world's thumbnail, as users' worlds have.
cat > "$work/visit.script" <<'EOF'
frames 2
click plannerBtn
wait 1
click FULL
wait 2
click menuBtn
frames 1
click exitBtn
wait 1
quit
EOF
"$app" --script "$work/visit.script" --headless > /dev/null
python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))[\"list\"]), \"items\")" "$work/full.json"

echo "== idle menu"
start_app "$work/menu.log"
sleep 3
echo "processor: $(cpu_percent "$app_pid" 10)% of one core over 10 s (goal 2%)"
stop_app

for world in STILL FULL; do
  echo "== idle planner, full world ($([ $world = STILL ] && echo "items that stay still" || echo "animated items too"))"
  cat > "$work/idle-$world.script" <<EOF
frames 2
click plannerBtn
wait 1
click $world
wait 14
quit
EOF
  idle_use "idle-$world" 4
done

echo "== idle planner, a new world with 30 animated blocks placed one by one"
{
  printf '%s\n' "frames 2" "click plannerBtn" "wait 1" "click newWorldBtn" "click nameInput" "type placed" "frames 1" \
    "click createBtn" "wait 2" "click blocksBtn" "wait 1" 'click "Crystal Block"' "wait 1" "click blocksBtn" "wait 1"
  # Uneven pauses between the placings, as a hand leaves them.
  for i in $(seq 0 29); do
    printf '%s\n' "world $((i - 5)) 5" "frames 1" "down 0" "frames 1" "up 0" "wait 0.0$((i * 37 % 9 + 1))"
  done
  printf '%s\n' "world 30 -25" "wait 20" "quit"
} > "$work/placed.script"
idle_use placed 14
rm -f "$data/PLACED.qrv"

echo "== key bindings waiting for a key, full world of items that stay still"
cat > "$work/keys.script" <<'EOF2'
frames 2
click plannerBtn
wait 1
click STILL
wait 2
press Escape
wait 1
mouse 640 362
frames 1
down 0
frames 1
up 0
wait 1
mouse 382 386
frames 1
down 0
frames 1
up 0
wait 14
expect-text moveLeft ...
quit
EOF2
idle_use keys 6

echo "== zooming, automatic save, world picture"
cat > "$work/zoom.script" <<'EOF'
frames 2
click plannerBtn
wait 1
click FULL
wait 2
keydown Equals
wait 3
keyup Equals
keydown Minus
wait 3
keyup Minus
wait 4
keydown Equals
wait 4
keyup Equals
wait 1
press R
wait 1
quit
EOF
start_app "$work/zoom.log" --script "$work/zoom.script"
wait_app
echo "zooming: $(frames "$work/zoom.log" 2.2 8) (goal median 6, slowest 12)"
echo "automatic save at 15 s: $(frames "$work/zoom.log" 14.5 16.5) (goal: none over 16)"
echo "world picture: $(frames "$work/zoom.log" 17.1 18) (goal: none over 16)"

# action_frames NAME ROWS STEPS...: the app opens the full animated world,
# runs STEPS (script lines) on the bottom ROWS rows from 4 s after it
# opened, then three actions 2 s apart: the last step, Ctrl+Z and Ctrl+Y;
# prints the slowest frame of each (the action's frame, which shows it).
action_frames() {
  local name=$1 rows=$2
  shift 2
  {
    printf '%s\n' "frames 2" "click plannerBtn" "wait 1" "click FULL" "wait 3"
    printf '%s\n' "$@"
    printf '%s\n' "wait 2" "keydown LeftControl" "press Z" "keyup LeftControl" \
      "wait 2" "keydown LeftControl" "press Y" "keyup LeftControl" "wait 2" "quit"
  } > "$work/$name.script"
  start_app "$work/$name.log" --script "$work/$name.script"
  wait_app
  python3 - "$work/$name.log" "$rows" <<'PY'
import sys
rows = [line.split() for line in open(sys.argv[1]).read().splitlines()[1:]]
frames = [(float(r[1]), float(r[4]) + float(r[5]) + float(r[6])) for r in rows if r[2] == "1"]
# The three actions are the three slowest frames after the world is shown,
# in order; the frames between them are animation steps.
opened = next(t for t, _ in frames)
late = [f for f in frames if f[0] - opened > 3.5]
actions = sorted(sorted(late, key=lambda f: -f[1])[:3])
print(f"{sys.argv[2]} rows: " + ", ".join(f"{what} {ms:.1f} ms" for what, (_, ms) in zip(["action", "undo", "redo"], actions)))
PY
}

echo "== paste into the full animated world, shifted by a column (action, undo, redo)"
for rows in 15 30 60; do
  top=$((rows - 30))
  action_frames "paste$rows" "$rows" "press L" "world -39 -29" "frames 1" "down 0" "frames 1" "world 40 $top" \
    "frames 2" "up 0" "frames 2" "keydown LeftControl" "press C" "press V" "keyup LeftControl" \
    "world 1 $((-29 + (rows - 1) / 2))" "wait 2" "down 0" "frames 1" "up 0"
done

echo "== brush, filled rectangle over the full animated world (accept, undo, redo)"
for rows in 15 30 60; do
  top=$((rows - 30))
  action_frames "brush$rows" "$rows" "click brushBtn" "wait 0.5" "world -39 -29" "frames 1" "down 0" "frames 1" "up 0" \
    "frames 2" "world 40 $top" "frames 1" "down 0" "frames 1" "up 0" "frames 2" "click shape2" "wait 2" "click acceptBtn"
done

echo "== 200 worlds in the menu"
for i in $(seq -w 1 200); do cp "$data/FULL.qrv" "$data/WORLD$i.qrv"; done
rm "$data/FULL.qrv" "$data/STILL.qrv"
cat > "$work/list.script" <<'EOF'
frames 2
click plannerBtn
wait 4
quit
EOF
start_app "$work/list.log" --script "$work/list.script"
sleep 3
resident=$(awk '/VmRSS/ {now = int($2 / 1024)} /VmHWM/ {peak = int($2 / 1024)} END {print now " MB, " peak " MB at the peak"}' "/proc/$app_pid/status")
wait_app
python3 - "$work/list.log" "$resident" <<'PY'
import os, sys
if not os.path.exists(sys.argv[1]):
    sys.exit(print(f"resident: {sys.argv[2]} (goal 100 MB); no frame log for the filling time"))
rows = [line.split() for line in open(sys.argv[1]).read().splitlines()[1:]]
shown = [float(r[1]) for r in rows if r[7] == "yes"]
clicked = float(rows[2][1])
# The list's entries start half a second after the panel opens.
print(f"resident: {sys.argv[2]} (goal 100 MB); "
      f"last change {shown[-1] - clicked - 0.5:.2f} s after the list showed (goal 1 s)")
PY
