#!/usr/bin/env bash
# Drives velisto in a real X window (Xvfb) with the mouse, as a user would:
# shuts each row's left group with its splitter, opens it again and drags
# once more, reading from the screen's pixels that each row still reads
# group, splitter, group; then holds "Compare" down, leaves it and comes back
# while the button is held, and lets go off the button.
# Usage: drag-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
shot="$artefacts/velisto-drag.png"

# Window-relative places and colours, from the window's layout.
face="srgb(239,239,239)"     # the button face, which the splitters show too
frame="srgb(118,118,118)"    # the groups' frame
raised_edge="srgb(255,255,255)"
sunken_edge="srgb(159,159,159)"
path_row_y=35                # where a path row's splitter is grabbed
path_sample_y=60             # inside the path boxes
digest_row_y=156             # the digest row: band at 121
digest_sample_y=185          # the strip of group colour below the digest boxes

# Checks a pixel of the last window shot.
expect_pixel() {
  local x=$1 y=$2 expected=$3 what=$4 seen
  seen=$(pixel_at "$shot" "$x" "$y")
  [ "$seen" = "$expected" ] || fail "$what: pixel $x,$y is $seen, not $expected; see $shot"
}

# Drags a row's splitter from its middle to the given x and checks that the
# row reads left group (width given), splitter, right group.
drag_row() {
  local name=$1 grab_y=$2 sample_y=$3 left_colour=$4 right_colour=$5 from_x=$6 to_x=$7 width=$8
  timeout 10 xdotool mousemove --window "$window" "$from_x" "$grab_y" mousedown 1 \
    mousemove --window "$window" "$to_x" "$grab_y" mouseup 1
  local what="$name row after a drag to $to_x"
  # Before the drag no splitter stood there: its face shows the drag drawn.
  wait_for_shot 5 "$shot" "$what: the splitter's face at $((width + 1)),$sample_y" \
    pixel_is $((width + 1)) "$sample_y" "$face"
  [ "$width" -lt 8 ] || expect_pixel $((width - 4)) "$sample_y" "$left_colour" "$what: left group"
  expect_pixel $((width + 8)) "$sample_y" "$right_colour" "$what: right group"
  echo "$what: group, splitter at $width, group"
}

start_xvfb "$work"
start_app "$program" "$artefacts/velisto-drag.log"
wait_for_velisto_window

# Shut, open again, and drag on: each row, both rows the same.
for row in "path $path_row_y $path_sample_y srgb(255,255,0) srgb(255,0,0)" \
           "digest $digest_row_y $digest_sample_y srgb(192,220,192) srgb(192,220,192)"; do
  read -r name grab_y sample_y left right <<<"$row"
  drag_row "$name" "$grab_y" "$sample_y" "$left" "$right" 429 5 0
  expect_pixel 3 "$sample_y" "$frame" "$name row shut: the right group's frame next to the splitter"
  drag_row "$name" "$grab_y" "$sample_y" "$left" "$right" 1 301 300
  drag_row "$name" "$grab_y" "$sample_y" "$left" "$right" 301 201 200
done

# "Compare" held down: the sunken edge on the button, no edge off it, and a
# release off the button is no click (with the path boxes empty, a click
# would open the file dialog).
hover_compare "$window" "$shot"
expect_pixel "${compare_top_edge[@]}" "$raised_edge" "\"Compare\" under the mouse"
timeout 10 xdotool mousedown 1
for step in on off on off; do
  if [ "$step" = on ]; then
    timeout 10 xdotool mousemove --window "$window" "${compare_button[@]}"
    expected=$sunken_edge
  else
    timeout 10 xdotool mousemove --window "$window" "${bare_background[@]}"
    expected=$face
  fi
  # Each step changes the edge from the step before.
  wait_for_shot 5 "$shot" "\"Compare\" held, mouse $step the button: its top edge $expected" \
    pixel_is "${compare_top_edge[@]}" "$expected"
done
timeout 10 xdotool mouseup 1
# A dialog would open at once; a second is time enough to see none does.
sleep 1
! file_dialog_open || fail "a release off \"Compare\" opened the file dialog"
window_shot "$window" "$shot"
expect_pixel "${compare_top_edge[@]}" "$face" "\"Compare\" let go off the button"
echo "\"Compare\" held: sunken on the button, no edge off it, no click when let go off it"

click_exit "$window"
