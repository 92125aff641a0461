#!/usr/bin/env bash
# check_same_custom_blocks.sh FILE REFERENCE: the world file holds the same
# custom blocks as the reference world, in the same order: their names,
# categories and picture bytes.
set -euo pipefail
app=${QT_APP:?the app under test}
blocks() { "$app" world dump "$1" | tr -d '\n ' | grep -o '"custom":\[[^]]*\]'; }
[ "$(blocks "$1")" = "$(blocks "$2")" ] || { echo "custom blocks differ:"; blocks "$1"; echo; blocks "$2"; exit 1; }
