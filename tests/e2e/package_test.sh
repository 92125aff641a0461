#!/usr/bin/env bash
# package_test.sh BUILD_DIR BUILT_PROGRAM: makes the Debian package of the
# build, checks it with lintian, installs it into a scratch root with dpkg
# and runs the installed program there: its version, a world picture and a
# headless run of the fish calculator must be the same, byte for byte, as
# what the built program makes, so the installed program finds its own
# pictures. The desktop entry and the AppStream metadata are validated as
# installed.
set -euo pipefail
build=$1
built=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qt-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" > "$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
package=$(ls "$scratch"/package/quorvel-tools_*_*.deb)
echo "made $(basename "$package")"

lintian --fail-on error --no-tag-display-limit "$package" 2>&1 | grep -v "running with root privileges" \
  || true
lintian --fail-on error "$package" > /dev/null 2>&1 || fail "lintian reports errors"

root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The scratch root holds no libraries: the installed program runs on the
# machine's own, which the package names as its dependencies.
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$package" > "$scratch/dpkg.log" 2>&1 \
  || { cat "$scratch/dpkg.log"; fail "dpkg could not install the package"; }
installed=$root/usr/bin/quorvel-tools
[ -x "$installed" ] || fail "no program at /usr/bin/quorvel-tools"
grep -q '^Depends:.*libsdl2' <(dpkg-deb -f "$package") || fail "the package does not depend on SDL2"

for size in 16 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.quorveltools.QuorvelTools.png" ] \
    || fail "no ${size}x${size} icon"
done
[ -s "$root/usr/share/man/man1/quorvel-tools.1.gz" ] || fail "no manual page"
desktop-file-validate "$root/usr/share/applications/org.quorveltools.QuorvelTools.desktop" \
  || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorveltools.QuorvelTools.metainfo.xml" \
  || fail "the AppStream metadata does not validate"

# Both programs run from a folder of their own, away from the build, with no
# resource folder named to them.
unset QT_RESOURCES
cd "$scratch"
[ "$("$installed" --version)" = "$("$built" --version)" ] || fail "the installed program has another version"

world=$QT_FIXTURES_DIR/worlds/full.qrv
"$installed" world render "$world" installed.png || fail "the installed program could not draw a world"
"$built" world render "$world" built.png
cmp -s installed.png built.png || fail "the installed program draws the world otherwise"

run_calculator() {
  local program=$1 shot=$2
  printf '%s\n' "frames 2" "click calculatorBtn" "wait 1" "click dumbFish1" "click btn7" "frames 1" \
    "expect-text total Total: 35" "screenshot $shot" > "$scratch/steps.script"
  "$here/run_in_home.sh" "$program" --script "$scratch/steps.script" --headless
}
run_calculator "$installed" "$scratch/installed-calculator.png" || fail "the installed program failed the calculator script"
run_calculator "$built" "$scratch/built-calculator.png" || fail "the built program failed the calculator script"
cmp -s installed-calculator.png built-calculator.png || fail "the installed program shows the calculator otherwise"
echo "installed and ran $(basename "$package")"
