#!/usr/bin/env bash
# The pointer over the window under openbox, as the X server shows it (read
# through XFixes): the arrow over the buttons and the bare background at
# start, after the file dialogs and after a Compare; the text boxes' own
# pointer over a path box; the busy pointer while a Compare runs, and the
# arrow again once Esc has stopped it.
# Usage: pointer-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
# shellcheck source=window-manager.sh
source "$here/window-manager.sh"
open_window_test "$@"

printf 'the same bytes\n' >"$work/first.txt"
# Holes, read at the engine's speed for far longer than the test.
truncate -s 64G "$work/endless"

start_xvfb "$work"
start_window_manager openbox "$artefacts/openbox.log"
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

pointer_image() { /usr/bin/python3 "$here/cursor-image.py"; }

# The desktop's own arrow, off the window: the one the window shows too.
timeout 10 xdotool mousemove 2 2
sleep 0.5
arrow=$(pointer_image)

# Moves the pointer to a place in the window and waits, at most 5 s, for the
# pointer image the place should show.
expect_pointer() {
  local what=$1 want=$2 x=$3 y=$4 seen=""
  local deadline=$((SECONDS + 5))
  timeout 10 xdotool mousemove --window "$window" "$x" "$y"
  while [ $SECONDS -lt $deadline ]; do
    seen=$(pointer_image)
    [ "$seen" != "$want" ] || return 0
    sleep 0.1
  done
  fail "over $what: pointer $seen, not $want"
}

# Moves the pointer to a place in the window and waits, at most 5 s, for a
# pointer image other than those given; sets seen to it.
expect_other_pointer() { # what x y image...
  local what=$1 x=$2 y=$3
  shift 3
  local deadline=$((SECONDS + 5))
  timeout 10 xdotool mousemove --window "$window" "$x" "$y"
  while true; do
    seen=$(pointer_image)
    [[ " $* " == *" $seen "* ]] || return 0
    [ $SECONDS -lt $deadline ] || fail "over $what: still pointer $seen, one of $*"
    sleep 0.1
  done
}

# Over every part that is no text box, at one step of the window's use.
expect_arrows() {
  local step=$1
  expect_pointer "\"Compare\" $step" "$arrow" "${compare_button[@]}"
  expect_pointer "\"Exit\" $step" "$arrow" "${exit_button[@]}"
  expect_pointer "the bare background $step" "$arrow" "${bare_background[@]}"
  echo "an arrow over both buttons and the background $step"
}

expect_arrows "at start"
# A path box shows another pointer, or the checks above could not fail.
expect_other_pointer "a path box" "${first_path_box[@]}" "$arrow"
text_pointer=$seen

click_in_window "$window" "${first_path_box[@]}"
answer_file_dialogs "$work/first.txt" "$work/first.txt"
expect_pointer "the first path box after the dialogs" "$text_pointer" "${first_path_box[@]}"
expect_arrows "after the dialogs"

click_compare_when_ready "$window"
wait_for_verdict "$window" "$green" "$artefacts/after-compare.png"
expect_arrows "after a Compare"

click_in_window "$window" "${first_path_box[@]}"
answer_file_dialogs "$work/first.txt" "$work/endless"
click_compare_when_ready "$window"
expect_other_pointer "the bare background while a Compare runs (no busy pointer)" \
  "${bare_background[@]}" "$arrow" "$text_pointer"
timeout 10 xdotool key Escape
expect_arrows "after a Compare stopped by Esc"

click_exit "$window"
