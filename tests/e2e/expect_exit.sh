#!/usr/bin/env bash
# expect_exit.sh CODE PATTERN COMMAND...: runs COMMAND in a fresh home and
# fails unless it exits with CODE and its output (stdout and stderr) has a
# line matching the extended regular expression PATTERN.
set -uo pipefail
expected=$1
pattern=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/run_in_home.sh" "$@" 2>&1 < /dev/null)
code=$?
echo "$output"
if [ "$code" -ne "$expected" ]; then
  echo "FAIL: exit code $code, expected $expected"
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$output"; then
  echo "FAIL: no line matches: $pattern"
  exit 1
fi
