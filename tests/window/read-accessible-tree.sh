#!/usr/bin/env bash
# Runs velisto in a real X window (Xvfb) with the desktop's accessibility bus
# in a D-Bus session of its own, picks two files through the dialogs, then
# lets accessible-tree.py press "Compare" and read the window as a screen
# reader would. The tree it read stays in ARTEFACT_DIR/accessible-tree.txt.
# Usage: read-accessible-tree.sh VELISTO ARTEFACT_DIR
set -euo pipefail

program=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x-session.sh"

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
trap 'end_x_session; rm -rf "$work"' EXIT
mkdir -p "$artefacts"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Types a full path into the open-file dialog with the given title, whose
# file name box has the focus, and presses Return.
answer_dialog() {
  local title_regex=$1 path=$2 dialog
  dialog=$(wait_for_window "$title_regex" 30) || fail "no dialog titled '$title_regex'"
  [ -n "$dialog" ] || fail "no dialog titled '$title_regex'"
  timeout 10 xdotool windowfocus --sync "$dialog"
  timeout 20 xdotool type --delay 10 "$path"
  timeout 10 xdotool key Return
}

printf 'the same bytes\n' >"$work/first.txt"
printf 'other bytes\n' >"$work/second.txt"

start_xvfb "$work"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app "$program" "$artefacts/velisto-accessible.log"

window=$(wait_for_window '^Velisto$' 60) || fail "the Velisto window did not appear"
[ -n "$window" ] || fail "the Velisto window did not appear"

click_in_window "$window" 200 45
answer_dialog '^Select  First File $' "$work/first.txt"
answer_dialog '^Select  Second File$' "$work/second.txt"

/usr/bin/python3 "$here/accessible-tree.py" "$(basename "$program")" \
  "$work/first.txt" "$work/second.txt" "No Match!" | tee "$artefacts/accessible-tree.txt" ||
  fail "the window as read over the accessibility bus; see above"

click_in_window "$window" 430 219
wait_for_app_exit 30 || fail "Exit did not end velisto"
[ "$app_status" = "0" ] || fail "velisto exited with status $app_status"
