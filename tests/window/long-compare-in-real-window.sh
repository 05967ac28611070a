#!/usr/bin/env bash
# A Compare that lasts, over a FUSE file system whose files read slowly or
# hang, in the real window:
#   progress    the window takes the mouse and repaints while the files are
#               read; how far the read is shows in the digest box, then the
#               digest replaces it and the verdict follows
#   presses     "Compare" and the first path box, pressed during a Compare,
#               do nothing, then or after it
#   esc         Esc stops: both digest boxes empty, no verdict then or later,
#               and the next Compare works
#   exit        the window answers the window manager's ping while a read
#               hangs, and "Exit" ends the program
#   sigterm     so does SIGTERM
# Skips, saying why, where FUSE cannot be mounted.
#
#   long-compare-in-real-window.sh VELISTO ARTEFACT_DIR TROUBLED_FS
# TROUBLED_FS is the FUSE daemon's program, or "none" where it was not built.
set -euo pipefail

skip() {
  echo "SKIP: $*"
  exit 77
}
# shellcheck source=../support/troubled-fs.sh
source "$(dirname "$0")/../support/troubled-fs.sh"
require_troubled_fs "$3"

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
troubled_fs=$3

mnt=$work/mnt
mkdir "$mnt"
daemon=
# The daemon's end aborts the connection, which lets go every read of the
# mount still waiting for an answer.
# shellcheck disable=SC2317 # run by the EXIT trap
stop_daemon() {
  [ -n "$daemon" ] || return 0
  kill -9 "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
  daemon=
}
# The X session first, so that nothing reads the mount when it goes; but a
# program the file system holds in a read, killed or not, ends only once the
# daemon does.
# shellcheck disable=SC2317 # run by the EXIT trap
clean_up() {
  if [ -n "$app_pid" ]; then
    kill -9 "$app_pid" 2>/dev/null || true
    sleep 1
    if process_held "$app_pid"; then
      echo "velisto is held in a read of the mount:$(thread_states "$app_pid") ending the daemon" >&2
      stop_daemon
    fi
  fi
  end_x_session
  # Listed, not asked: a mount whose daemon has gone answers no stat.
  if awk -v m="$mnt" '$2 == m { found = 1 } END { exit !found }' /proc/self/mounts; then
    fusermount3 -u "$mnt" 2>/dev/null || umount "$mnt" 2>/dev/null || umount -l "$mnt" || true
  fi
  stop_daemon
  rm -rf "$work"
}
trap clean_up EXIT

# Many threads: a hanging read holds one, and the other files are read meanwhile.
mount_troubled_fs "$troubled_fs" "$mnt" "$work/daemon.log"

printf 'abc' >"$work/abc.txt"
slow=$mnt/slow-read
hanging=$mnt/hanging-read

# The digest boxes' insides. A digest is drawn in black; how far a read has
# come, muted, has no pixel near black.
money_green="192,220,192"
digest_boxes=("5 142 400 30" "436 142 400 30")
box_fraction() { # image box rgb
  local x y w h
  read -r x y w h <<<"$2"
  colour_fraction "$1" "$x" "$y" "$w" "$h" "$3"
}
box_blank() { [ "$(box_fraction "$1" "$2" "$money_green")" = 1 ]; }
box_shows_digest() {
  local x y w h dark
  read -r x y w h <<<"$2"
  dark=$(convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -colorspace gray \
    -threshold 15% -negate -format '%[fx:mean]' info:)
  awk -v f="$dark" 'BEGIN { exit !(f > 0) }'
}
box_shows_progress() { ! box_blank "$1" "$2" && ! box_shows_digest "$1" "$2"; }
no_verdict() {
  local left
  for left in "${verdict_lefts[@]}"; do
    ! verdict_shows "$1" "$left" "$green" && ! verdict_shows "$1" "$left" "$red" || return 1
  done
}

start_velisto() {
  start_app "$program" "$artefacts/velisto-$1.log"
  wait_for_velisto_window
}

first_box_progress() { box_shows_progress "$1" "${digest_boxes[0]}"; }
first_box_digest() { box_shows_digest "$1" "${digest_boxes[0]}"; }
both_boxes_blank() { box_blank "$1" "${digest_boxes[0]}" && box_blank "$1" "${digest_boxes[1]}"; }

case_progress_and_presses() {
  select_files "$window" "$slow" "$work/abc.txt"
  click_compare_when_ready "$window"
  wait_for_shot 60 "$artefacts/progress.png" "progress in the first digest box" first_box_progress
  no_verdict "$artefacts/progress.png" || fail "a verdict shows during the Compare; see $artefacts/progress.png"
  # The window takes the mouse and repaints: "Compare" shows its raised edge.
  hover_compare "$window" "$artefacts/hover-while-reading.png"
  echo "progress: shown, and the window answers the mouse while the file is read"
  # Presses during the Compare: no dialog, then or once it has ended.
  click_in_window "$window" "${compare_button[@]}"
  click_in_window "$window" "${first_path_box[@]}"
  sleep 1
  ! file_dialog_open || fail "a press during the Compare opened the file dialog"
  wait_for_shot 120 "$artefacts/digest-after-progress.png" "the digest in place of the progress" \
    first_box_digest
  wait_for_verdict "$window" "$red" "$artefacts/verdict-after-progress.png"
  box_shows_digest "$artefacts/verdict-after-progress.png" "${digest_boxes[1]}" ||
    fail "the second digest is missing; see $artefacts/verdict-after-progress.png"
  sleep 2
  ! file_dialog_open || fail "a press during the Compare opened the file dialog after it"
  echo "presses: nothing during the Compare, nothing after it"
}

case_esc() {
  select_files "$window" "$slow" "$work/abc.txt"
  click_compare_when_ready "$window"
  wait_for_shot 60 "$artefacts/before-esc.png" "progress in the first digest box" first_box_progress
  timeout 10 xdotool windowfocus --sync "$window" key Escape
  wait_for_shot 10 "$artefacts/after-esc.png" "both digest boxes empty after Esc" both_boxes_blank
  # Longer than the slow file takes to read: nothing of it comes later.
  local shot=$artefacts/after-esc-later.png end=$((SECONDS + 8))
  while [ $SECONDS -lt $end ]; do
    window_shot "$window" "$shot"
    if ! both_boxes_blank "$shot" || ! no_verdict "$shot"; then
      fail "something shows after Esc; see $shot"
    fi
    sleep 0.5
  done
  # Ready for the next Compare.
  select_files "$window" "$work/abc.txt" "$work/abc.txt"
  click_compare_when_ready "$window"
  wait_for_verdict "$window" "$green" "$artefacts/after-esc-next.png"
  echo "esc: both boxes empty, no verdict later, and the next Compare works"
}

# Ends the program while a read hangs, by the given means, and prints how
# long it took to go; a program that waited for the read would never go.
case_end_while_hanging() { # exit|sigterm
  select_files "$window" "$hanging" "$work/abc.txt"
  click_compare_when_ready "$window"
  sleep 1
  # What a desktop asks before it greys the window out as not responding.
  /usr/bin/python3 "$here/answer-ping.py" "$window" 3 ||
    fail "$1: the window did not answer the window manager's ping while a read hung"
  local start end
  start=$(date +%s%N)
  if [ "$1" = exit ]; then
    click_in_window "$window" "${exit_button[@]}"
  else
    kill -TERM "$app_pid"
  fi
  while kill -0 "$app_pid" 2>/dev/null; do
    [ $(($(date +%s%N) - start)) -lt 5000000000 ] ||
      fail "$1: velisto has not ended 5 s later, while a read hangs; $(app_state)"
    sleep 0.01
  done
  end=$(date +%s%N)
  app_status=0
  wait "$app_pid" || app_status=$?
  app_pid=
  [ "$app_status" = 0 ] || fail "$1: velisto exited with status $app_status"
  echo "$1: velisto ended $(((end - start) / 1000000)) ms after it, while a read hung"
}

start_xvfb "$work"
start_velisto main
case_progress_and_presses
case_esc
case_end_while_hanging exit
start_velisto sigterm
case_end_while_hanging sigterm
