#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks its dependencies and
# contents, unpacks it into a scratch root, and starts the unpacked velisto in
# a real X window far enough to see its window, then ends it with "Exit".
# Usage: check-debian-package.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../window/x-session.sh"

work=$(mktemp -d)
trap 'end_x_session; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }

shopt -s nullglob
debs=("$work"/out/velisto_*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "expected one velisto_*.deb, found: ${debs[*]:-none}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "velisto_${version}_${arch}.deb" ] ||
  fail "package file name $(basename "$deb")"
echo "built $(basename "$deb")"

for field in "Package:velisto" "Section:utils" "Architecture:$arch"; do
  [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] ||
    fail "${field%%:*} is '$(dpkg-deb -f "$deb" "${field%%:*}")', not '${field#*:}'"
done

# Depends comes from dpkg-shlibdeps; the Qt Widgets library is the one the
# program cannot start without.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[ -n "$depends" ] || fail "Depends is empty"
[[ "$depends" == *libqt6widgets6* ]] || fail "Depends does not name libqt6widgets6"

# apt resolves Depends against this machine's packages as a real install would.
apt-get install --simulate "$deb" </dev/null >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get would not install the package"; }
grep -Eq '^Inst velisto |velisto is already the newest version' "$work/apt.log" ||
  { cat "$work/apt.log" >&2; fail "apt-get would not install velisto"; }

# Exactly the program, its desktop entry and its two icons; no developer tool.
expected_files="./usr/bin/velisto
./usr/share/applications/velisto.desktop
./usr/share/icons/hicolor/32x32/apps/velisto.png
./usr/share/icons/hicolor/scalable/apps/velisto.svg"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$files" = "$expected_files" ] || fail "package files:
$files"

root="$work/root"
dpkg -x "$deb" "$root"

entry="$root/usr/share/applications/velisto.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
entry_value() { sed -n "s/^$1=//p" "$entry"; }
exec_line=$(entry_value Exec)
[ "$exec_line" = "velisto" ] || fail "Exec is '$exec_line', not the bare program name"
program="$root/usr/bin/$exec_line"
[ -x "$program" ] || fail "Exec names $exec_line, not found in usr/bin"
file -b "$program" | grep -q '^ELF' || fail "usr/bin/$exec_line is not an executable"

icon=$(entry_value Icon)
icon_png="$root/usr/share/icons/hicolor/32x32/apps/$icon.png"
icon_svg="$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
file -b "$icon_png" | grep -q '^PNG image data, 32 x 32' ||
  fail "Icon $icon: no 32 x 32 PNG in hicolor"
file -b "$icon_svg" | grep -q 'SVG' || fail "Icon $icon: no SVG in hicolor"

start_xvfb "$work"
start_app "$program" "$work/velisto.log"
window=$(wait_for_window '^Velisto$' 60) && [ -n "$window" ] ||
  { cat "$work/velisto.log" >&2; fail "the installed velisto showed no window"; }
echo "the installed velisto shows its window"
click_in_window "$window" 430 219   # "Exit", in the verdict band
wait_for_app_exit 30 || fail "Exit did not end the installed velisto"
[ "$app_status" = "0" ] || fail "the installed velisto exited with status $app_status"
echo "Exit ended it with status 0"
