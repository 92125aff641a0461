#!/usr/bin/env bash
# Runs a command with HOME and the XDG folders in a fresh temporary folder,
# working in its "work" folder; removes the folder afterwards. The command's
# exit code is passed on. QT_E2E_HOME names the home folder for the command.
set -uo pipefail
root=$(mktemp -d "${TMPDIR:-/tmp}/qt-e2e-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_DATA_HOME=$HOME/.local/share
export XDG_DOCUMENTS_DIR=$HOME/Documents
export XDG_PICTURES_DIR=$HOME/Pictures
export QT_E2E_HOME=$HOME
mkdir -p "$HOME" "$root/work"
cd "$root/work" || exit 1
"$@"
