#!/usr/bin/env bash
# Makes the Wine prefix the Windows build runs its programs in (its picture
# generator, its tests), once: wine-prefix.sh DIR. Wine links the user's
# Documents, Pictures and the like to the Unix home; here they become
# folders of the prefix's own, so nothing a test writes reaches the home.
set -euo pipefail
prefix=$1
[ -f "$prefix/.quorvel-tools-ready" ] && exit 0
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot --init >/dev/null 2>&1 || true
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
"$wineserver" -w
for user in "$prefix"/drive_c/users/*/; do
  for link in "$user"*; do
    if [ -L "$link" ]; then
      rm "$link"
      mkdir "$link"
    fi
  done
done
[ -d "$prefix/drive_c/windows" ] || { echo "wine-prefix.sh: wineboot made no prefix in $prefix" >&2; exit 1; }
touch "$prefix/.quorvel-tools-ready"
