# shellcheck shell=bash disable=SC2154 # variables the calling script sets
# A window manager in the test's X server, and where it puts a window's
# frame. Sourced after window-driving.sh; the EXIT trap that ends the X
# session ends the window manager with it, as it is the server's client.

wm_pid=""

# Starts the named window manager (openbox, xfwm4) on DISPLAY and waits until
# it has announced itself on the root window (_NET_SUPPORTING_WM_CHECK).
# It runs in the test's own session, as the program does: the settings and
# bus it would otherwise make stay out of the developer's home.
start_window_manager() {
  local name=$1 log=$2
  start_private_session
  case $name in
  openbox) openbox --sm-disable >"$log" 2>&1 & ;;
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$log" 2>&1 & ;;
  *) fail "no such window manager here: $name" ;;
  esac
  wm_pid=$!
  local deadline=$((SECONDS + 30))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$wm_pid" 2>/dev/null || fail "$name did not start; see $log"
    [ $SECONDS -lt $deadline ] || fail "$name did not announce itself; see $log"
    sleep 0.1
  done
}

end_window_manager() {
  [ -z "$wm_pid" ] || stop_process "$wm_pid"
  wm_pid=""
}

# Waits at most 10 s for a dialog's frame to settle where the placement rule
# puts it on a SCREEN_W x SCREEN_H screen (place_by_rule); it may settle
# after it first shows. Sets x, y, w, h to the frame and want_x, want_y to
# the rule's place, settled or not.
wait_for_frame_at_rule() { # window managed screen_w screen_h
  local dialog=$1 managed=$2 screen_w=$3 screen_h=$4 first_seen=""
  local deadline=$((SECONDS + 10))
  while true; do
    read -r x y w h < <(frame_geometry "$dialog" "$managed")
    [ -n "$first_seen" ] || { first_seen="$x,$y"; echo "dialog frame first seen at $first_seen"; }
    place_by_rule dialog "$w" "$h" "$screen_w" "$screen_h"
    [ "$x,$y" != "$want_x,$want_y" ] || break
    [ $SECONDS -lt $deadline ] || break
    sleep 0.2
  done
}

# Prints a window's frame as "left top width height" on the screen: the
# window itself grown by the extents its window manager reports, once it has
# reported them (none without a window manager).
frame_geometry() {
  local window=$1 managed=$2 extents="" info
  local deadline=$((SECONDS + 10))
  if [ "$managed" = yes ]; then
    until extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null) && [[ "$extents" == *=* ]]; do
      [ $SECONDS -lt $deadline ] || fail "no frame extents reported for window $window"
      sleep 0.1
    done
  fi
  local l=0 r=0 t=0 b=0
  [ -z "$extents" ] || IFS=', ' read -r l r t b <<<"${extents#*= }"
  info=$(xwininfo -id "$window")
  awk -v l="$l" -v r="$r" -v t="$t" -v b="$b" '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print x - l, y - t, w + l + r, h + t + b }' <<<"$info"
}
