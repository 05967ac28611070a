#!/usr/bin/env bash
# The Windows installer under Wine, as a user without administrator rights
# meets it, in a Wine prefix made for this test alone: a silent install puts
# velisto.exe into the user's own programs folder, a Start menu shortcut and
# an uninstall entry of the user's; the installed program starts and shows
# its window; a silent uninstall leaves the registry and the prefix's files
# as they were before the install.
#   installer-under-wine.sh SETUP_EXE VERSION RUNNER
# SETUP_EXE is made by scripts/package-windows; without it, or without
# makensis, Xvfb or xdotool here, the test skips (77).
set -euo pipefail
setup=$1
version=$2
runner=$3
here=$(cd "$(dirname "$0")" && pwd)

for tool in makensis Xvfb xdpyinfo xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool here"; exit 77; }
done
[ -f "$setup" ] || { echo "no installer at $setup: scripts/package-windows makes it"; exit 77; }
setup=$(cd "$(dirname "$setup")" && pwd)/$(basename "$setup")
zip=${setup%-setup.exe}.zip

# shellcheck source=../window/x-session.sh
. "$here/../window/x-session.sh"
work=$(mktemp -d)
prefix=$work/prefix
export VELISTO_WINE_PREFIX=$prefix
end_test() {
  end_x_session
  [ ! -d "$prefix" ] || WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap end_test EXIT
# Nothing of Wine's lands in the developer's home.
mkdir "$work/home"
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
start_xvfb "$work"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs a program in the prefix and waits for every process of the prefix
# to end, so that the registry is written out to its files.
in_wine() {
  local status=0
  "$runner" "$@" >>"$work/wine.log" 2>&1 || status=$?
  WINEPREFIX=$prefix wineserver -w
  return "$status"
}

# The registry of the prefix (its three files) a value a line, after its
# key, and the prefix's files and folders. Dropped: the times Wine writes
# for each key. And what Wine changes on every run of any program that
# talks to the display, as a run of rundll32 (which does nothing) shows
# below: the date of its display adapter's driver, as of this run.
snapshot() {
  local into=$1 name
  mkdir -p "$into"
  for name in system user userdef; do
    awk '
      /^WINE REGISTRY/ || /^;;/ || /^#/ || /^$/ { next }
      /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print key; next }
      {
        line = $0
        while (line ~ /\\$/ && (getline more) > 0) {
          sub(/\\$/, "", line); sub(/^ +/, "", more); line = line more
        }
        print key "\t" line
      }' "$prefix/$name.reg" |
      grep -E -v '^\[System\\\\(CurrentControlSet|ControlSet001)\\\\Control\\\\Class\\\\\{4D36E968-E325-11CE-BFC1-08002BE10318\}\\\\[0-9]*\]	"DriverDateData"=' |
      LC_ALL=C sort >"$into/$name.reg" || true
  done
  (cd "$prefix" && find . ! -name '*.reg' -printf '%y %p\n' | LC_ALL=C sort) >"$into/files"
}

# Prints what differs between two snapshots; fails if anything does.
compare() {
  local before=$1 after=$2 name same=0
  for name in system.reg user.reg userdef.reg files; do
    diff "$before/$name" "$after/$name" || same=1
  done
  return "$same"
}

# A value of the prefix's HKEY_CURRENT_USER as the registry file writes it:
# strings in quotes with \\ and \" escaped, numbers as dword:HEX.
user_value() {
  # Through the environment: awk -v would undo the backslashes.
  KEY="[$1]" NAME="\"$2\"" awk -F '\t' '
    $1 == ENVIRON["KEY"] && index($2, ENVIRON["NAME"] "=") == 1 {
      print substr($2, length(ENVIRON["NAME"]) + 2)
      exit
    }' "$work/installed/user.reg"
}
user_string() {
  local raw
  raw=$(user_value "$@")
  [[ $raw == \"*\" ]] || return 0
  raw=${raw#\"}
  raw=${raw%\"}
  sed -e 's/\\"/"/g' -e 's/\\\\/\\/g' <<<"$raw"
}
# A path on drive C: as this machine sees it.
unix_path() {
  local path=${1#[Cc]:}
  echo "$prefix/drive_c${path//\\//}"
}

# A prefix of the test's own, made by the project's runner, and a first
# run of a program that opens the display: Wine rewrites its display keys
# then, once.
in_wine rundll32.exe || fail "rundll32.exe did not run in a new prefix"
snapshot "$work/made"
in_wine rundll32.exe || true
snapshot "$work/before"
compare "$work/made" "$work/before" >"$work/noise.diff" ||
  fail "a run of rundll32.exe changed more than the display's driver date:
$(cat "$work/noise.diff")"

users=$(cd "$prefix/drive_c/users" && find . -mindepth 1 -maxdepth 1 ! -name Public -printf '%f\n')
[ "$(wc -l <<<"$users")" -eq 1 ] || { echo "not one user in the prefix: $users"; exit 1; }
profile="C:\\users\\$users"
folder=$profile'\AppData\Local\Programs\Velisto'
shortcut="$(unix_path "$profile")/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velisto.lnk"
key='Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velisto'

in_wine "$setup" /S || fail "the installer ended with status $?"
snapshot "$work/installed"

installed=$(unix_path "$folder")
for file in velisto.exe LICENSE.txt uninstall.exe; do
  [ -f "$installed/$file" ] || fail "no $file in $folder"
done
if [ -f "$zip" ]; then
  unzip -p "$zip" "$(basename "$zip" .zip)/velisto.exe" >"$work/zipped.exe"
  cmp -s "$work/zipped.exe" "$installed/velisto.exe" ||
    fail "the installed velisto.exe is not the one in $(basename "$zip")"
fi
# One manifest, this program's own, not a default one of the compiler's.
manifests=$(grep -a -o 'urn:schemas-microsoft-com:asm.v1' "$installed/velisto.exe" | wc -l || true)
[ "$manifests" -eq 1 ] || fail "velisto.exe holds $manifests manifests"
grep -a -q 'PerMonitorV2' "$installed/velisto.exe" || fail "velisto.exe's manifest is not its own"

[ -f "$shortcut" ] || fail "no shortcut in the user's Start menu"
grep -a -q -F "$folder\\velisto.exe" "$shortcut" 2>/dev/null ||
  fail "the Start menu shortcut does not lead to $folder\\velisto.exe"

expect_value() {
  local name=$1 expected=$2 got
  got=$(user_string "$key" "$name")
  [ "$got" = "$expected" ] || fail "uninstall entry: $name is [$got], not [$expected]"
}
expect_value DisplayName Velisto
expect_value DisplayVersion "$version"
expect_value InstallLocation "$folder"
expect_value UninstallString "\"$folder\\uninstall.exe\""
expect_value QuietUninstallString "\"$folder\\uninstall.exe\" /S"
expect_value DisplayIcon "$folder\\velisto.exe,0"
[ -n "$(user_string "$key" Publisher)" ] || fail "uninstall entry: no Publisher"
for name in NoModify NoRepair; do
  [ "$(user_value "$key" "$name")" = dword:00000001 ] || fail "uninstall entry: $name is not 1"
done
size=$(user_value "$key" EstimatedSize)
kib=$(($(cat "$installed"/* | wc -c) / 1024))
if [[ $size != dword:* ]] || [ $((16#${size#dword:})) -lt $((kib - 1)) ] ||
  [ $((16#${size#dword:})) -gt $((kib + 1)) ]; then
  fail "uninstall entry: EstimatedSize is [$size], the files hold $kib KiB"
fi
! grep -q 'Uninstall\\\\Velisto\]' "$work/installed/system.reg" ||
  fail "an uninstall entry for all users in HKEY_LOCAL_MACHINE"

# The program as the shortcut starts it. Its window is closed by its key
# (Ctrl+Q) or, failing that, ended: this asks only that it starts.
"$runner" "$installed/velisto.exe" >"$work/velisto.log" 2>&1 &
app_pid=$!
if window=$(timeout 60 xdotool search --sync --name '^Velisto$' 2>/dev/null | head -n1) &&
  [ -n "$window" ]; then
  timeout 10 xdotool key --window "$window" ctrl+q 2>/dev/null || true
  if wait_for_app_exit 20; then
    # shellcheck disable=SC2154 # set by wait_for_app_exit
    [ "$app_status" -eq 0 ] || fail "velisto.exe ended with status $app_status on Ctrl+Q"
  else
    echo "velisto.exe did not end on Ctrl+Q; ended by its process id"
    stop_process "$app_pid"
    app_pid=""
  fi
else
  fail "no window titled Velisto within 60 s: $(cat "$work/velisto.log")"
  stop_process "$app_pid"
  app_pid=""
fi
WINEPREFIX=$prefix wineserver -w

# The uninstaller, started from the uninstall entry, copies itself to the
# user's Temp folder and runs the copy with _?=FOLDER, so that it can
# delete itself; the copy is left to go at the next reboot. The test makes
# that copy itself, outside the prefix, to wait for it and leave nothing.
mkdir "$work/uninstaller"
cp "$installed/uninstall.exe" "$work/uninstaller/"
in_wine "$work/uninstaller/uninstall.exe" /S "_?=$folder" ||
  fail "the uninstaller ended with status $?"
snapshot "$work/after"
compare "$work/before" "$work/after" >"$work/left.diff" ||
  fail "the uninstall did not leave the prefix as it was (< before, > after):
$(cat "$work/left.diff")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "velisto $version installed for the user, started, and uninstalled without a trace"
