#!/usr/bin/env bash
# Files dropped on the window under openbox by a real XDND source, as a file
# manager drops them: two (one named with blanks and a byte that is not
# UTF-8) are compared at once; one on the second path box replaces it and
# the verdict leaves, taken as a copy also where the source proposes a move
# (a file manager deletes what it has moved); a folder, and a file offered
# only to be moved, are refused and the window stays as it was.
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

# Drops the files at a place of the window, with the actions to offer and
# propose if given (--offer ACTIONS --propose ACTION, as xdnd-source.py
# takes them); prints what the window answered.
drop_at() {
  local x=$1 y=$2 origin options=()
  shift 2
  while [[ "$1" == --* ]]; do
    options+=("$1" "$2")
    shift 2
  done
  origin=$(window_origin "$window")
  timeout 60 /usr/bin/python3 "$here/xdnd-source.py" "${options[@]}" "$window" \
    "$((${origin%,*} + x))" "$((${origin#*,} + y))" "$@" ||
    fail "the XDND source failed"
}

# With the pointer off the window, "Compare" shows no raised edge.
pointer_off_window() {
  timeout 10 xdotool mousemove 2 2
  wait_for_shot 5 "$1" "\"Compare\" flat with the pointer off the window" compare_flat
}

# The window's picture before and after a drop it refused must be the same.
unchanged_after() {
  local what=$1 changed
  pointer_off_window "$artefacts/after-$what.png"
  changed=$(changed_pixels "$artefacts/before-$what.png" "$artefacts/after-$what.png") ||
    fail "the shots before and after a refused $what could not be compared"
  [ "$changed" = 0 ] || fail "a refused $what changed $changed pixels; see $artefacts/after-$what.png"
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

# Proposed as a move, beside a copy: taken, as a copy. (Qt's XDND side
# itself proposes a copy to the window wherever one is offered, Shift held
# or not; a window that took the proposal as it came shows only in the
# tests of tests/app.)
answer=$(drop_at "${second_path_box[@]}" --offer copy,move --propose move "$work/same.txt")
[ "$answer" = accepted ] || fail "one file proposed as a move: $answer"
click_compare_when_ready "$window"
wait_for_verdict "$window" "$green" "$artefacts/moved-compared.png"
echo "one file proposed as a move: taken as a copy, Match!"

pointer_off_window "$artefacts/before-folder.png"
answer=$(drop_at "${bare_background[@]}" "$work/folder")
[ "$answer" = refused ] || fail "a folder dropped: $answer"
unchanged_after folder
echo "a folder dropped: refused, the window unchanged"

cp "$artefacts/after-folder.png" "$artefacts/before-move.png"
answer=$(drop_at "${second_path_box[@]}" --offer move --propose move "$work/other.txt")
[ "$answer" = refused ] || fail "a file offered only to be moved: $answer"
unchanged_after move
echo "a file offered only to be moved: refused, the window unchanged"

click_exit "$window"
