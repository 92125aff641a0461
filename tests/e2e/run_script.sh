#!/usr/bin/env bash
# run_script.sh APP SCRIPT: runs APP --script SCRIPT --headless in a fresh
# home (see run_in_home.sh). Comment lines of the script starting with "#!"
# say what else the test needs:
#   #! args ARGS...    more arguments for the app (e.g. --platform android)
#   #! exit CODE       the expected exit code (default 0)
#   #! stderr REGEX    a line of standard error must match
#   #! setup COMMAND   bash run in the work folder before the app starts
#   #! check COMMAND   bash run in the work folder after it ended; must succeed
# $HOME, $QT_FIXTURES_DIR and $E2E (this folder) are set for the commands.
set -uo pipefail
if [ -z "${QT_E2E_HOME:-}" ]; then
  exec "$(dirname "$0")/run_in_home.sh" "$0" "$@"
fi
app=$1
export QT_APP=$app
script=$2
E2E=$(cd "$(dirname "$0")" && pwd)
export E2E

directive() { sed -n "s/^#! $1 //p" "$script"; }

expected=$(directive exit | tail -n 1)
expected=${expected:-0}
read -r -a args <<<"$(directive args | tr '\n' ' ')"

while IFS= read -r command; do
  bash -euo pipefail -c "$command" || { echo "FAIL: setup failed: $command"; exit 1; }
done < <(directive setup)

"$app" --script "$script" --headless "${args[@]}" > stdout.txt 2> stderr.txt < /dev/null
code=$?
cat stdout.txt
cat stderr.txt >&2

status=0
if [ "$code" -ne "$expected" ]; then
  echo "FAIL: exit code $code, expected $expected"
  status=1
fi
while IFS= read -r pattern; do
  grep -Eq -- "$pattern" stderr.txt || { echo "FAIL: no line of stderr matches: $pattern"; status=1; }
done < <(directive stderr)
while IFS= read -r command; do
  bash -euo pipefail -c "$command" || { echo "FAIL: check failed: $command"; status=1; }
done < <(directive check)
exit $status
