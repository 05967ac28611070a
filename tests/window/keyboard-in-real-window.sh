#!/usr/bin/env bash
# The whole job by keyboard, as a user who does not touch the mouse does it,
# under xfwm4: no pointer move and no click, only keys. Return in the first
# path box chooses the files, Ctrl+Return compares, Ctrl+Q ends the program.
# On the way: the window at rest shows no focus; once a key has been pressed
# the focus shows where it is and stays there through a Compare; a cancelled
# selection changes nothing; a new selection leaves neither digests nor a
# verdict beside the new paths.
# Usage: keyboard-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
# shellcheck source=window-manager.sh
source "$here/window-manager.sh"

make_sample_files

yellow="255,255,0"
money_green="192,220,192"
# The top two rows inside each path box, where the focus frame stands.
first_path_top="1 17 426 2"
second_path_top="432 17 429 2"
# The digest boxes' insides, left of where a digest's text ends too.
digest_boxes=("5 142 400 30" "436 142 400 30")

all_of() {
  local image=$1 rect=$2 rgb=$3 x y w h
  read -r x y w h <<<"$rect"
  [ "$(colour_fraction "$image" "$x" "$y" "$w" "$h" "$rgb")" = 1 ]
}

all_black() {
  all_of "$1" "$2" "0,0,0"
}

focus_in_first_box() {
  all_black "$1" "$first_path_top" && ! all_black "$1" "$second_path_top"
}
focus_in_second_box() {
  all_black "$1" "$second_path_top" && ! all_black "$1" "$first_path_top"
}
no_result_shown() {
  local box colour left
  for box in "${digest_boxes[@]}"; do
    all_of "$1" "$box" "$money_green" || return 1
  done
  for colour in "$green" "$red"; do
    for left in "${verdict_lefts[@]}"; do
      ! verdict_shows "$1" "$left" "$colour" || return 1
    done
  done
}

key() {
  timeout 10 xdotool key "$@"
}

start_xvfb "$work"
start_window_manager xfwm4 "$artefacts/xfwm4.log"
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

# At rest the first path box has the focus and shows none of it; judged
# once the window has drawn itself (it is black until then).
drawn() { ! all_black "$1" "0 0 $window_width $window_height"; }
wait_for_shot 20 "$artefacts/at-rest.png" "the window drawn" drawn
all_of "$artefacts/at-rest.png" "$first_path_top" "$yellow" ||
  fail "the window at rest shows a focus; see $artefacts/at-rest.png"
no_result_shown "$artefacts/at-rest.png" || fail "the window at rest shows a result"
echo "at rest: no focus shown"

# Drawn is not yet focused: a window manager slowed by a busy machine may
# hand the new window the keyboard only later, and a key sent before that
# goes elsewhere.
timeout 10 xdotool windowfocus --sync "$window"
key Return
answer_file_dialogs "$work/first.txt" "$work/same-as-first.txt"
wait_for_shot 20 "$artefacts/chosen.png" "the focus shown in the first path box after the keys" \
  focus_in_first_box
key ctrl+Return
wait_for_verdict "$window" "$green" "$artefacts/match.png"
focus_in_first_box "$artefacts/match.png" ||
  fail "the focus left the first path box in the Compare; see $artefacts/match.png"
echo "Return chose the files, Ctrl+Return showed \"Match!\"; the focus stayed in the first path box"

# A selection cancelled at once leaves the window exactly as it was.
key Return
dialog=$(wait_for_window '^Select  First File $' 30) || fail "Return opened no dialog"
timeout 10 xdotool windowfocus --sync "$dialog"
key Escape
wait_for_dialogs_closed
same_as_match() {
  [ "$(changed_pixels "$artefacts/match.png" "$1")" = 0 ]
}
wait_for_shot 20 "$artefacts/cancelled.png" "the window as it was before the cancelled selection" \
  same_as_match
echo "a selection cancelled at once changed nothing"

key space
answer_file_dialogs "$work/first.txt" "$work/different.txt"
wait_for_shot 20 "$artefacts/new-selection.png" \
  "no digest and no verdict beside the newly chosen files" no_result_shown
echo "a new selection left no digest and no verdict"

key Tab
wait_for_shot 20 "$artefacts/tab.png" "the focus shown in the second path box after Tab" \
  focus_in_second_box
key ctrl+Return
wait_for_verdict "$window" "$red" "$artefacts/no-match.png"
focus_in_second_box "$artefacts/no-match.png" ||
  fail "the focus left the second path box in the Compare; see $artefacts/no-match.png"
echo "Tab moved the focus, Ctrl+Return showed \"No Match!\""

key ctrl+q
wait_for_app_exit 30 || fail "Ctrl+Q did not end velisto"
[ "$app_status" = 0 ] || fail "velisto exited with status $app_status"
echo "Ctrl+Q ended velisto with status 0"
