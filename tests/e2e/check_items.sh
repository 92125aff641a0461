#!/usr/bin/env bash
# check_items.sh FILE [NAME@X,Y ...]: the world file holds exactly the given
# items, in the given order (its items' creation order); none given: no item.
set -euo pipefail
file=$1
shift
app=${QT_APP:?the app under test}
items=$("$app" world dump "$file" | tr -d '\n' | sed 's/": */":/g; s/, *"/,"/g' |
  grep -o '"name":"[^"]*","sprite":"[^"]*","type":[0-9]*,"zIndex":[-0-9]*,"x":[-0-9.]*,"y":[-0-9.]*' |
  sed 's/"name":"\([^"]*\)".*"x":\([-0-9.]*\),"y":\([-0-9.]*\)/\1@\2,\3/' | tr '\n' ' ' || true)
expected="$*"
[ "${items% }" = "$expected" ] || { echo "items: ${items:-none}; expected: ${expected:-none}"; exit 1; }
