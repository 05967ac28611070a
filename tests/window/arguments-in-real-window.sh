#!/usr/bin/env bash
# The program takes no command-line arguments, and Qt's own options among
# them change nothing: each run below must show the window as it always is,
# titled "Velisto", where it stands without arguments, unmirrored (the first
# file's yellow group on the left), and end on "Exit".
# Usage: arguments-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"

argument_lists=(
  "-geometry 300x200+0+0"
  "-qwindowgeometry 300x200+0+0"
  "-reverse"
  "-qwindowtitle Other"
  "-platform offscreen"
  "-style fusion -stylesheet /nonexistent"
)

start_xvfb "$work" 1280x1024
start_app "$program" "$artefacts/velisto.log"
window=$(wait_for_window '^Velisto$' 30) || fail "without arguments no window titled Velisto appeared"
want=$(window_origin "$window")
click_exit "$window"
echo "without arguments the window stands at $want"

for arguments in "${argument_lists[@]}"; do
  name=${arguments%% *}
  name=${name#-}
  # The arguments reach the program as a launcher passes them.
  launcher="$work/velisto-$name"
  read -r -a words <<<"$arguments"
  printf '#!/bin/sh\nexec %q %s\n' "$program" "$(printf '%q ' "${words[@]}")" >"$launcher"
  chmod +x "$launcher"
  start_app "$launcher" "$artefacts/velisto-$name.log"
  window=$(wait_for_window '^Velisto$' 30) || fail "with $arguments no window titled Velisto appeared"
  shot="$artefacts/velisto-$name.png"
  window_shot "$window" "$shot"
  origin=$(window_origin "$window")
  [ "$origin" = "$want" ] || fail "with $arguments the window stands at $origin, not $want"
  size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  [ "$size" = "${window_width}x${window_height}" ] || fail "with $arguments the window is $size"
  [ "$(pixel_at "$shot" 200 60)" = "srgb(255,255,0)" ] || fail "with $arguments the first path's group is not on the left; see $shot"
  [ "$(pixel_at "$shot" 640 60)" = "srgb(255,0,0)" ] || fail "with $arguments the second path's group is not on the right; see $shot"
  click_exit "$window"
  echo "with $arguments: the window as always"
done
