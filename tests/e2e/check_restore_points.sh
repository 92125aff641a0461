#!/usr/bin/env bash
# check_restore_points.sh FOLDER WORLD COUNT SECONDS: FOLDER holds COUNT
# restore points of WORLD, each named SECONDS after the one before.
set -euo pipefail
folder=$1 world=$2 count=$3 step=$4
mapfile -t stamps < <(ls "$folder" | sed -n "s/^${world}_\([0-9]\{8\}\)_\([0-9]\{6\}\)\.qrv$/\1 \2/p" | sort)
[ "${#stamps[@]}" -eq "$count" ] || { echo "restore points of $world: ${#stamps[@]}, expected $count"; ls "$folder"; exit 1; }
previous=
for stamp in "${stamps[@]}"; do
  day=${stamp% *} time=${stamp#* }
  seconds=$(date -d "${day} ${time:0:2}:${time:2:2}:${time:4:2}" +%s)
  if [ -n "$previous" ] && [ $((seconds - previous)) -ne "$step" ]; then
    echo "restore points $((seconds - previous)) s apart, expected $step"; exit 1
  fi
  previous=$seconds
done
