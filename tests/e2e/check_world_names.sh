#!/usr/bin/env bash
# check_world_names.sh DATA FIXTURES: after CASTLE was renamed CASTLEKEEP,
# then duplicated as CASTLEKEEP COPY, and the deleted GONE restored: both
# worlds hold CASTLE's bytes, the restore point now belongs to
# CASTLEKEEP, nothing is left under CASTLE, and GONE holds its restore point's
# world.
set -euo pipefail
data=$1 fixtures=$2
points="$data/Restore Point"
[ ! -e "$data/CASTLE.qrv" ] || { echo "CASTLE is still there"; ls "$data"; exit 1; }
cmp "$data/CASTLEKEEP.qrv" "$fixtures/full.qrv" || { echo "CASTLEKEEP is not CASTLE's world"; exit 1; }
cmp "$data/CASTLEKEEP COPY.qrv" "$fixtures/full.qrv" || { echo "the copy is not CASTLE's world"; exit 1; }
cmp "$points/CASTLEKEEP_20261203_184000.qrv" "$fixtures/empty.qrv" || { echo "the restore point did not follow"; ls "$points"; exit 1; }
! ls "$points" | grep -q '^CASTLE_' || { echo "a restore point kept the old name"; ls "$points"; exit 1; }
! ls "$points" | grep -q '^CASTLEKEEP COPY_' || { echo "the copy got restore points"; ls "$points"; exit 1; }
cmp "$data/GONE.qrv" "$fixtures/full.qrv" || { echo "GONE was not restored"; ls "$data"; exit 1; }
