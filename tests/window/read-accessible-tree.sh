#!/usr/bin/env bash
# Runs velisto in a real X window (Xvfb) with the desktop's accessibility bus
# in the test's own D-Bus session (start_app), picks two files through the dialogs, then
# lets accessible-tree.py press "Compare" and read the window as a screen
# reader would. The tree it read stays in ARTEFACT_DIR/accessible-tree.txt.
# Usage: read-accessible-tree.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"

printf 'the same bytes\n' >"$work/first.txt"
printf 'other bytes\n' >"$work/second.txt"

start_xvfb "$work"
start_app "$program" "$artefacts/velisto-accessible.log" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

wait_for_velisto_window

click_in_window "$window" "${first_path_box[@]}"
answer_file_dialogs "$work/first.txt" "$work/second.txt"

/usr/bin/python3 "$here/accessible-tree.py" "$(basename "$program")" \
  "$work/first.txt" "$work/second.txt" "No Match!" | tee "$artefacts/accessible-tree.txt" ||
  fail "the window as read over the accessibility bus; see above"

click_exit "$window"
