# shellcheck shell=bash disable=SC2034 # places and colours for the calling script
# Shell functions shared by the tests that drive velisto.exe under Wine as a
# user would: in an X server of their own (Xvfb), with a Wine prefix and a
# home of their own, the mouse and keys from xdotool, and the verdict read
# from screenshots. Sourced by a script run with `set -euo pipefail`, which
# opens with open_wine_test.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The X server, the windows and the ending of processes, as the Linux
# window's tests have them: start_xvfb WORK SCREEN DPI, stop_process PID,
# wait_for_window TITLE_REGEX SECONDS, wait_for_app_exit SECONDS (setting
# app_status), click_in_window WINDOW X Y.
# shellcheck source=../window/x-session.sh
source "$here/../window/x-session.sh"

app_pid=""
xvfb_pid=""
prefix=""
work=""

skip() {
  echo "SKIP: $*"
  exit 77
}

# The opening of every such test: VELISTO_EXE RUNNER ARTEFACT_DIR. Skips
# where the machine lacks what the test drives and judges with. Makes the
# scratch folder (work), with the test's Wine prefix and home in it; on exit
# the program, Wine's server of that prefix and the X server end, and the
# folder goes.
open_wine_test() {
  program=$1
  runner=$2
  artefacts=$3
  local tool
  for tool in Xvfb xdotool xwininfo xdpyinfo import convert wineserver; do
    command -v "$tool" >/dev/null || skip "no $tool here"
  done
  work=$(mktemp -d)
  trap end_wine_test EXIT
  mkdir -p "$artefacts" "$work/home"
  # Wine links the prefix's Desktop, Documents and the like into the home:
  # the test's own, so that nothing lands in the developer's.
  export HOME="$work/home"
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
  prefix=$work/prefix
  export VELISTO_WINE_PREFIX="$prefix"
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$artefacts/failure.png" 2>/dev/null &&
      echo "screen at the failure: $artefacts/failure.png" >&2
  fi
  exit 1
}

# shellcheck disable=SC2317 # run by the EXIT trap
end_wine_test() {
  [ -z "$app_pid" ] || stop_process "$app_pid"
  # Wine's own processes of the prefix (its services, its desktop) end
  # with its server.
  [ ! -d "$prefix" ] || WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || stop_process "$xvfb_pid"
  rm -rf "$work"
}

# Runs a program of Wine's own or the project's in the test's prefix, which
# the runner makes at its first use, and waits for the prefix's server to
# end: it writes the registry to the prefix's files only then.
run_in_prefix() { # log program args...
  local log=$1
  shift
  "$runner" "$@" >"$log" 2>&1 || fail "$* under Wine ended with status $?; see $log"
  wait_for_wine_server 60
}

wait_for_wine_server() { # seconds
  WINEPREFIX=$prefix timeout "$1" wineserver -w ||
    fail "Wine's server of the test's prefix still serves, $1 s on:$(prefix_processes)"
}

# The processes that run in the test's prefix, Wine's own among them.
prefix_processes() {
  local process
  for process in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$prefix" || continue
    echo -n " ${process#/proc/} $(tr '\0' ' ' 2>/dev/null <"$process/cmdline");"
  done
}

# The dots per inch Windows programs get from Wine: Wine 8 and 10 take the
# system's from this value of the user's (a program that is not aware of
# dpi still sees 96 under Wine 10).
set_wine_dpi() { # dpi
  run_in_prefix "$work/reg-add.log" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
  "$runner" reg query 'HKCU\Control Panel\Desktop' /v LogPixels >"$work/reg-query.log" 2>&1 || true
  grep -qi "LogPixels.*REG_DWORD.*$(printf '0x%x' "$1")" "$work/reg-query.log" ||
    fail "LogPixels is not $1 in the prefix: $(cat "$work/reg-query.log")"
}

# The path of a file as a Windows program gets it under Wine, on drive Z:,
# Wine's view of the whole file system.
windows_path() {
  local path
  path=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
  path="Z:$path"
  echo "${path//\//\\}"
}

# Wang and Yu's pair of 2004 in folder/colliding-1 and colliding-2: 128
# bytes each, six of them different, one MD5.
write_colliding_pair() { # folder
  local hex escaped at name
  for name in 1 2; do
    if [ "$name" = 1 ]; then
      hex=d131dd02c5e6eec4693d9a0698aff95c2fcab58712467eab4004583eb8fb7f8955ad340609f4b30283e488832571415a085125e8f7cdc99fd91dbdf280373c5bd8823e3156348f5bae6dacd436c919c6dd53e2b487da03fd02396306d248cda0e99f33420f577ee8ce54b67080a80d1ec69821bcb6a8839396f9652b6ff72a70
    else
      hex=d131dd02c5e6eec4693d9a0698aff95c2fcab50712467eab4004583eb8fb7f8955ad340609f4b30283e4888325f1415a085125e8f7cdc99fd91dbd7280373c5bd8823e3156348f5bae6dacd436c919c6dd53e23487da03fd02396306d248cda0e99f33420f577ee8ce54b67080280d1ec69821bcb6a8839396f965ab6ff72a70
    fi
    escaped=""
    for ((at = 0; at < ${#hex}; at += 2)); do escaped+="\\x${hex:at:2}"; done
    printf '%b' "$escaped" >"$1/colliding-$name"
  done
  if [ "$(md5sum <"$1/colliding-1")" != "$(md5sum <"$1/colliding-2")" ] ||
    cmp -s "$1/colliding-1" "$1/colliding-2"; then
    fail "the colliding pair was not written"
  fi
}

start_velisto() { # log
  "$runner" "$program" </dev/null >"$1" 2>&1 &
  app_pid=$!
}

# Sets window to the id of the Velisto window once it is up.
wait_for_velisto_window() {
  window=$(wait_for_window '^Velisto$' 60) ||
    fail "the Velisto window did not appear within 60 s; $(app_state)"
}

# What became of the program, for a failure's message.
app_state() {
  [ -n "$app_pid" ] || { echo "no program was started"; return; }
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "it is still running, with windows: $(xdotool search --name '.' getwindowname %@ 2>/dev/null | sort -u | tr '\n' ';')"
  else
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    echo "it ended with status $status"
  fi
}

# Places of the 96-dpi layout (any number of coordinates), where they stand
# at the test's dpi, rounded.
scaled() {
  awk -v s="$factor" '{ for (i = 1; i <= NF; i++) printf "%d ", $i * s + 0.5; print "" }' <<<"$*"
}

# The window's layout at the given dpi: everything grows by dpi / 96.
# Window-relative places; a box is "x y width height".
set_layout() { # dpi
  factor=$(awk -v dpi="$1" 'BEGIN { print dpi / 96 }')
  read -r window_width window_height < <(scaled 862 446)
  read -r -a first_path_box < <(scaled 200 45)
  read -r -a compare_button < <(scaled 430 100)
  read -r -a exit_button < <(scaled 430 219)
  read -r -a bare_background < <(scaled 430 400)
  # Inside each path box, where its path is written, and inside each
  # digest box (the group's client area starts 1,17 inside it, the box at
  # its top, 41 high): where the digest or the progress of a read shows,
  # the digest's line alone, and the line of the note below it.
  path_text_boxes=("$(scaled 5 20 400 20)" "$(scaled 436 20 400 20)")
  digest_boxes=("$(scaled 5 142 400 30)" "$(scaled 436 142 400 30)")
  digest_lines=("$(scaled 5 140 400 18)" "$(scaled 436 140 400 18)")
  note_lines=("$(scaled 5 161 280 16)" "$(scaled 436 161 280 16)")
  # The verdict band is at 191, its labels 13 below its top and 25 high; a
  # sample narrower than either caption, so it is all label.
  read -r verdict_top verdict_height verdict_sample_width < <(scaled 204 25 40)
  read -r -a verdict_lefts < <(scaled 56 712)
}

yellow="255,255,0"
red="255,0,0"
green="0,128,0"
sky_blue="166,202,240"
money_green="192,220,192"
white="255,255,255"
# The caption's text covers some of a verdict sample; the label's own fill
# must show in the rest. Hidden labels leave the band's sky blue there.
verdict_min_fraction=0.3

window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
                           /Absolute upper-left Y/ { y = $NF }
                           END { print x "," y }'
}

# Saves what the window shows, cut from a screenshot of the whole screen.
window_shot() { # out
  local origin
  origin=$(window_origin "$window")
  import -window root "$work/screen.png"
  convert "$work/screen.png" \
    -crop "${window_width}x${window_height}+${origin%,*}+${origin#*,}" +repage "$1"
}

pixel_at() { # image x y
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# Fraction (0..1) of the pixels in a box of an image that have exactly the
# colour: each pixel's largest difference from it in any channel is zero
# only where it is the colour, whatever the colour.
colour_fraction() { # image box rgb
  local x y w h
  read -r x y w h <<<"$2"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -alpha off \
    \( +clone -fill "rgb($3)" -colorize 100 \) -compose difference -composite \
    -separate -evaluate-sequence max -threshold 0 -negate -format '%[fx:mean]' info:
}

box_is_all() { [ "$(colour_fraction "$1" "$2" "$3")" = 1 ]; } # image box rgb

# Succeeds where the box holds a pixel near black: a digest's text. The
# muted text of a read in progress has none.
box_has_dark() { # image box
  local x y w h dark
  read -r x y w h <<<"$2"
  dark=$(convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -colorspace gray \
    -threshold 15% -negate -format '%[fx:mean]' info:)
  awk -v f="$dark" 'BEGIN { exit !(f > 0) }'
}

verdict_shows() { # image left rgb
  local fraction
  fraction=$(colour_fraction "$1" "$2 $verdict_top $verdict_sample_width $verdict_height" "$3")
  awk -v f="$fraction" -v min="$verdict_min_fraction" 'BEGIN { exit !(f >= min) }'
}

both_verdicts_show() { # image rgb
  local left
  for left in "${verdict_lefts[@]}"; do
    verdict_shows "$1" "$left" "$2" || return 1
  done
}

verdicts_are() { both_verdicts_show "$2" "$1"; } # rgb image, for wait_for_shot

no_verdict() { # image
  local left
  for left in "${verdict_lefts[@]}"; do
    ! verdict_shows "$1" "$left" "$green" && ! verdict_shows "$1" "$left" "$red" || return 1
  done
}

digest_boxes_blank() { # image
  box_is_all "$1" "${digest_boxes[0]}" "$money_green" &&
    box_is_all "$1" "${digest_boxes[1]}" "$money_green"
}

path_boxes_blank() { # image
  box_is_all "$1" "${path_text_boxes[0]}" "$yellow" &&
    box_is_all "$1" "${path_text_boxes[1]}" "$red"
}

path_boxes_written() { # image
  ! box_is_all "$1" "${path_text_boxes[0]}" "$yellow" &&
    ! box_is_all "$1" "${path_text_boxes[1]}" "$red"
}

# Waits at most SECONDS for the window to show what the check accepts: the
# check is called with the path of a shot of the window, which stays in
# SHOT. Fails naming WHAT was awaited.
wait_for_shot() { # seconds shot what check...
  local seconds=$1 shot=$2 what=$3
  shift 3
  local deadline=$((SECONDS + seconds))
  until window_shot "$shot" && "$@" "$shot"; do
    [ $SECONDS -lt $deadline ] || fail "not within $seconds s: $what; see $shot"
    sleep 0.2
  done
}

# How many pixels differ between two images (or two boxes of them, as
# FILE[WxH+X+Y]), as compare counts them: the count alone (ImageMagick 6)
# or with its share of the whole after it (7). Fails on anything else, a
# file it could not read, rather than let that pass for a count.
changed_pixels() { # image image
  local said
  # compare's status is 1 where the images differ: its words tell the rest.
  said=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  awk 'NR == 1 && $1 ~ /^[0-9.]+([eE][-+]?[0-9]+)?$/ { printf "%d\n", $1; ok = 1 }
       END { exit !ok }' <<<"$said" || fail "compare said: $said"
}

# Waits at most 10 s for a window to hold still between two shots 0.3 s
# apart: it has drawn what it shows. The text caret blinks meanwhile: a few
# pixels, where a listing or a list of completions drawn changes hundreds.
wait_for_still_window() { # window what
  local before=$artefacts/still-before.png after=$artefacts/still-after.png changed=""
  local deadline=$((SECONDS + 10))
  until import -window "$1" "$before" 2>/dev/null && sleep 0.3 &&
    import -window "$1" "$after" 2>/dev/null &&
    changed=$(changed_pixels "$before" "$after") && [ "$changed" -lt 50 ]; do
    [ $SECONDS -lt $deadline ] ||
      fail "not within 10 s: $2 shown and still (${changed:-no} pixels changed in 0.3 s at the last, between $before and $after)"
    sleep 0.1
  done
  rm -f "$before" "$after"
}

# Answers Wine's open-file dialog with the given title as a user does: the
# file name box has the focus; what it holds is selected (the second
# dialog offers the first file's name, which Wine leaves unselected with
# the caret before it), the file's whole Windows path typed over it, and
# Return. Wine's box may first take a Return for its list of completions,
# so Return is pressed again while the dialog stays, but only after it has
# had time to close. The screen before Return stays in SHOT.
answer_dialog() { # title_regex path shot
  local dialog
  dialog=$(wait_for_window "$1" 30) || fail "no dialog titled '$1' within 30 s; $(app_state)"
  timeout 10 xdotool windowfocus --sync "$dialog"
  wait_for_still_window "$dialog" "the dialog titled '$1'"
  timeout 10 xdotool key Home shift+End
  timeout 30 xdotool type --delay 20 "$(windows_path "$2")"
  wait_for_still_window "$dialog" "the dialog titled '$1' with the path typed"
  import -window root "$3"
  local tries deadline
  for tries in 1 2 3; do
    timeout 10 xdotool key Return
    deadline=$((SECONDS + 5))
    while xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable; do
      [ $SECONDS -lt $deadline ] || continue 2
      sleep 0.1
    done
    [ "$tries" = 1 ] || echo "the dialog titled '$1' closed on Return number $tries"
    return 0
  done
  fail "the dialog titled '$1' is still open after Return three times; see $3"
}

# Chooses two files as a user does: a click on the first path box opens
# the dialog for the first file, then the one for the second. The screens
# before each Return stay in PREFIX-first.png and PREFIX-second.png.
choose_files() { # first second prefix
  click_in_window "$window" "${first_path_box[@]}"
  answer_dialog '^Select  First File $' "$1" "$3-first.png"
  answer_dialog '^Select  Second File$' "$2" "$3-second.png"
}

# Clicks "Exit" and expects the program to end within 10 s with status 0.
click_exit() {
  click_in_window "$window" "${exit_button[@]}"
  wait_for_app_exit 10 || fail "velisto.exe has not ended 10 s after a click on \"Exit\"; $(app_state)"
  [ "$app_status" = 0 ] || fail "velisto.exe ended with status $app_status on \"Exit\""
}
