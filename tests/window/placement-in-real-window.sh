#!/usr/bin/env bash
# Where the window and the open-file dialog stand on a 1920 x 1080 screen,
# with or without a window manager that frames the dialog, at a given scale:
# the window centred on the screen, the dialog's whole frame centred from
# left to right with its top at a third of the height it leaves free, both in
# device pixels with the halves rounded down.
# Usage: placement-in-real-window.sh VELISTO ARTEFACT_DIR WINDOW_MANAGER|none DPI
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
manager=$3
dpi=$4
# shellcheck source=window-manager.sh
source "$here/window-manager.sh"
trap 'end_window_manager; end_x_session; rm -rf "$work"' EXIT

printf 'some bytes\n' >"$work/first.txt"
screen_w=1920
screen_h=1080
start_xvfb "$work" "${screen_w}x${screen_h}" "$dpi"
managed=no
if [ "$manager" != none ]; then
  start_window_manager "$manager" "$artefacts/$manager.log"
  managed=yes
fi
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

# The window: frameless, centred.
read -r x y w h < <(frame_geometry "$window" no)
place_by_rule window "$w" "$h" "$screen_w" "$screen_h"
import -window root "$artefacts/screen-window.png"
echo "window ${w}x${h} at $x,$y; centred is $want_x,$want_y"
[ "$x,$y" = "$want_x,$want_y" ] || fail "the window stands at $x,$y, not $want_x,$want_y"

# The dialog, opened by a press on the first path's box.
read -r px py < <(awk -v dpi="$dpi" '{ printf "%d %d\n", $1 * dpi / 96, $2 * dpi / 96 }' <<<"${first_path_box[*]}")
click_in_window "$window" "$px" "$py"
dialog=$(wait_for_window '^Select  First File $' 30) || fail "no dialog"
# It must settle at the rule.
wait_for_frame_at_rule "$dialog" "$managed" "$screen_w" "$screen_h"
import -window root "$artefacts/screen-dialog.png"
echo "dialog frame ${w}x${h} at $x,$y; the rule puts it at $want_x,$want_y"
[ "$x,$y" = "$want_x,$want_y" ] || fail "the dialog's frame stands at $x,$y, not $want_x,$want_y"

# Moved by the user, the dialog stays where it was moved when the window
# manager announces other frame extents afterwards: the rule only holds a
# window still where it was put.
if [ "$managed" = yes ]; then
  put=$(window_origin "$dialog")
  timeout 10 xdotool windowmove --relative "$dialog" 40 30
  deadline=$((SECONDS + 10))
  until moved=$(window_origin "$dialog") && [ "$moved" != "$put" ]; do
    [ $SECONDS -lt $deadline ] || fail "the dialog could not be moved from $put"
    sleep 0.1
  done
  IFS=', ' read -r l r t b <<<"$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed 's/.*= //')"
  xprop -id "$dialog" -f _NET_FRAME_EXTENTS 32c \
    -set _NET_FRAME_EXTENTS "$((l + 2)),$((r + 2)),$((t + 4)),$((b + 2))"
  # Answered once the program has taken every event sent before it, the
  # change of extents among them; a move it then made shows within a moment.
  /usr/bin/python3 "$here/answer-ping.py" "$dialog" 10 >/dev/null ||
    fail "the dialog answered no ping"
  deadline=$((SECONDS + 2))
  while [ $SECONDS -lt $deadline ]; do
    now=$(window_origin "$dialog")
    [ "$now" = "$moved" ] || fail "the moved dialog was pulled from $moved to $now when its frame changed"
    sleep 0.1
  done
  echo "the dialog moved to $moved stays there when its frame changes"
fi

answer_dialog '^Select  First File $' "$work/first.txt"
# Cancelling the second selection ends it; then "Exit".
dialog=$(wait_for_window '^Select  Second File$' 30) || fail "no second dialog"
timeout 10 xdotool windowfocus --sync "$dialog" key Escape
wait_for_dialogs_closed
read -r ex ey < <(awk -v dpi="$dpi" '{ printf "%d %d\n", $1 * dpi / 96, $2 * dpi / 96 }' <<<"${exit_button[*]}")
click_exit "$window" "$ex" "$ey"
