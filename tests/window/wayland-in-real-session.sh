#!/usr/bin/env bash
# Velisto in a Wayland session (weston): where XWayland offers an X display
# it opens through X, where it places its window itself; with no X display
# it runs as a Wayland client named by its desktop entry; and a platform the
# user names in QT_QPA_PLATFORM is the one it uses.
# Usage: wayland-in-real-session.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
# shellcheck source=wayland-session.sh
source "$here/wayland-session.sh"
trap 'end_x_session; end_wayland_session; rm -rf "$work"' EXIT

start_wayland_session

# Succeeds when the program's log shows it talking Wayland to the compositor.
talks_wayland() {
  grep -q 'wl_compositor' "$1"
}

# Waits for the program to name its window by the desktop entry's id.
wait_for_app_id() {
  local log=$1
  local deadline=$((SECONDS + 30))
  until grep -q 'set_app_id("org.example.velisto")' "$log"; do
    kill -0 "$app_pid" 2>/dev/null || fail "velisto ended; see $log"
    [ $SECONDS -lt $deadline ] || fail "velisto named no app id org.example.velisto; see $log"
    sleep 0.1
  done
}

# 1. XWayland at hand: an X window, centred on the screen, and not a word of
#    Wayland. XWayland's own coordinates are the compositor's business (weston
#    puts each X window in a frame of its own), so the place is read from the
#    screen: the window's top left corner is the first path group's yellow.
export DISPLAY=$XWAYLAND_DISPLAY
start_app_in_wayland_session "$program" "$artefacts/velisto-xwayland.log" DISPLAY="$DISPLAY"
window=$(wait_for_window '^Velisto$' 30) ||
  fail "no X window titled Velisto on XWayland; see $artefacts/velisto-xwayland.log"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
place_by_rule window "$window_width" "$window_height" "$screen_w" "$screen_h"
want="$want_x,$want_y"
shot="$artefacts/session-xwayland.png"
deadline=$((SECONDS + 10))
while true; do
  wayland_shot "$shot"
  origin=$(convert "$shot" -alpha off -fill black +opaque "rgb(255,255,0)" -trim -format '%X,%Y' info: |
    tr -d +)
  [ "$origin" != "$want" ] || break
  [ $SECONDS -lt $deadline ] || fail "on XWayland the window stands at $origin, not $want; see $shot"
  sleep 0.2
done
! talks_wayland "$artefacts/velisto-xwayland.log" ||
  fail "with an X display at hand velisto still talked Wayland; see $artefacts/velisto-xwayland.log"
echo "with XWayland at hand: an X window at $want"
stop_process "$app_pid"
app_pid=""

# 2. No X display: a Wayland client, named org.example.velisto.
start_app_in_wayland_session "$program" "$artefacts/velisto-wayland.log"
wait_for_app_id "$artefacts/velisto-wayland.log"
# The screenshot is kept once it shows the window (its yellow path boxes).
shot="$artefacts/session-wayland.png"
deadline=$((SECONDS + 10))
until wayland_shot "$shot" &&
  [ "$(convert "$shot" -alpha off -fill black +opaque "rgb(255,255,0)" -format '%[fx:maxima]' info:)" != 0 ]; do
  [ $SECONDS -lt $deadline ] || fail "not within 10 s: the Wayland window shown; see $shot"
  sleep 0.2
done
echo "with no X display: a Wayland client named org.example.velisto"
stop_process "$app_pid"
app_pid=""

# 3. The user's own choice of Wayland, though XWayland is at hand.
start_app_in_wayland_session "$program" "$artefacts/velisto-chosen-wayland.log" \
  DISPLAY="$DISPLAY" QT_QPA_PLATFORM=wayland
wait_for_app_id "$artefacts/velisto-chosen-wayland.log"
echo "with QT_QPA_PLATFORM=wayland: a Wayland client though X is at hand"
