#!/usr/bin/env bash
# Files dropped on the window under openbox by a real XDND source, as a file
# manager drops them: two (one named with blanks and a byte that is not
# UTF-8) are compared at once; one on the second path box replaces it and
# the verdict leaves; a folder is refused and the window stays as it was.
# Usage: drop-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
# shellcheck source=window-manager.sh
source "$here/window-manager.sh"
open_window_test "$@"

odd="$work/$(printf 'odd name \377.txt')"
printf 'the same bytes\n' >"$odd"
printf 'the same bytes\n' >"$work/same.txt"
printf 'other bytes\n' >"$work/other.txt"
mkdir "$work/folder"

start_xvfb "$work"
start_window_manager openbox "$artefacts/openbox.log"
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

second_path_box=(645 45)

# Drops the files at a place of the window; prints what the window answered.
drop_at() {
  local x=$1 y=$2 origin
  shift 2
  origin=$(window_origin "$window")
  timeout 60 /usr/bin/python3 "$here/xdnd-source.py" "$window" \
    "$((${origin%,*} + x))" "$((${origin#*,} + y))" "$@" ||
    fail "the XDND source failed"
}

verdict_hidden() {
  local image=$1 colour left
  for colour in "$green" "$red"; do
    for left in "${verdict_lefts[@]}"; do
      ! verdict_shows "$image" "$left" "$colour" || return 1
    done
  done
}

answer=$(drop_at "${bare_background[@]}" "$odd" "$work/same.txt")
[ "$answer" = accepted ] || fail "two files dropped: $answer"
wait_for_verdict "$window" "$green" "$artefacts/two-dropped.png"
echo "two files dropped (one named with a byte that is not UTF-8): Match!"

answer=$(drop_at "${second_path_box[@]}" "$work/other.txt")
[ "$answer" = accepted ] || fail "one file dropped on the second path box: $answer"
window_shot "$window" "$artefacts/one-dropped.png"
verdict_hidden "$artefacts/one-dropped.png" ||
  fail "the verdict stays beside a newly dropped file; see $artefacts/one-dropped.png"
click_compare_when_ready "$window"
wait_for_verdict "$window" "$red" "$artefacts/one-dropped-compared.png"
echo "one file dropped on the second path box replaced it: No Match!"

timeout 10 xdotool mousemove 2 2
sleep 0.5
window_shot "$window" "$artefacts/before-folder.png"
answer=$(drop_at "${bare_background[@]}" "$work/folder")
[ "$answer" = refused ] || fail "a folder dropped: $answer"
timeout 10 xdotool mousemove 2 2
sleep 0.5
window_shot "$window" "$artefacts/after-folder.png"
changed=$(changed_pixels "$artefacts/before-folder.png" "$artefacts/after-folder.png") ||
  fail "the shots before and after a folder was dropped could not be compared"
[ "$changed" = 0 ] || fail "a refused folder changed $changed pixels; see $artefacts/after-folder.png"
echo "a folder dropped: refused, the window unchanged"

click_exit "$window"
