# shellcheck shell=bash disable=SC2034 # places and colours for the calling script
# Shell functions and window-relative places shared by the tests that drive
# the Velisto window: screenshots, the dialogs, "Compare" and the verdict.
# Sourced by every window test, which opens with open_window_test; brings
# x-session.sh along.

# The folder of the window tests and their helpers.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x-session.sh
source "$here/x-session.sh"

# The opening of every window test, given the test's arguments: VELISTO
# ARTEFACT_DIR, then the test's own. Sets program and artefacts (where
# screenshots and logs stay) and makes the scratch folder (work); on exit the
# session ends and the folder goes.
open_window_test() {
  program=$1
  artefacts=$2
  make_scratch_folder
}

# The files most tests compare, in the scratch folder: first.txt,
# same-as-first.txt with the same bytes, different.txt with others.
make_sample_files() {
  printf 'the same bytes\n' >"$work/first.txt"
  printf 'the same bytes\n' >"$work/same-as-first.txt"
  printf 'other bytes\n' >"$work/different.txt"
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$artefacts/failure.png" 2>/dev/null &&
      echo "screen at the failure: $artefacts/failure.png" >&2
  fi
  exit 1
}

# Window-relative places, from the window's layout.
window_width=862
window_height=446
first_path_box=(200 45)
compare_button=(430 100)
compare_top_edge=(300 78)   # the button's top row: band at 70, button 8 below
compare_face=(300 90)
exit_button=(430 219)
bare_background=(430 400)
verdict_top=204     # verdict band at 191, labels 13 below its top, 25 high
verdict_height=25
verdict_lefts=(56 712)
verdict_sample_width=40   # narrower than either caption, so it is all label
# The caption's text covers part of the sample; the background must show in
# the rest. Hidden labels leave the band's sky blue there, with no such pixel.
verdict_min_fraction=0.3

green="0,128,0"
red="255,0,0"

# Fraction (0..1) of the pixels in a rectangle of an image that have exactly
# the given colour.
colour_fraction() {
  local image=$1 x=$2 y=$3 w=$4 h=$5 rgb=$6
  # Each pixel's difference from the colour, largest channel first: zero
  # only where it is the colour exactly, whatever the colour (black too).
  convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -alpha off \
    \( +clone -fill "rgb($rgb)" -colorize 100 \) -compose difference -composite \
    -separate -evaluate-sequence max -threshold 0 -negate -format '%[fx:mean]' info:
}

# Prints how many pixels differ between two images of one size, as
# compare's absolute error counts them: ImageMagick 6 prints the count
# alone ("12"), 7 prints it with its share of the whole after it
# ("12 (0.0003)"), either at times in floating-point notation. Fails, with
# compare's own words, when they are anything else (a file it could not
# read), rather than let them pass for a count.
changed_pixels() {
  local said
  # compare exits 1 when the images differ: its words tell the rest.
  said=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  awk 'NR == 1 && $1 ~ /^[0-9.]+([eE][-+]?[0-9]+)?$/ && (NF == 1 || (NF == 2 && $2 ~ /^\(.*\)$/)) {
         count = $1; ok = 1 }
       NR > 1 { ok = 0 }
       END { if (ok) printf "%d\n", count; exit !ok }' <<<"$said" ||
    { echo "compare said: $said" >&2; return 1; }
}

# Succeeds when the verdict label standing at the given left edge shows the
# colour in the window image.
verdict_shows() {
  local image=$1 left=$2 rgb=$3 fraction
  fraction=$(colour_fraction "$image" "$left" "$verdict_top" \
    "$verdict_sample_width" "$verdict_height" "$rgb")
  awk -v f="$fraction" -v min="$verdict_min_fraction" 'BEGIN { exit !(f >= min) }'
}

both_verdicts_show() {
  local image=$1 rgb=$2 left
  for left in "${verdict_lefts[@]}"; do
    verdict_shows "$image" "$left" "$rgb" || return 1
  done
}

window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
                           /Absolute upper-left Y/ { y = $NF }
                           END { print x "," y }'
}

# Saves what the window shows, cut from a screenshot of the whole screen.
window_shot() {
  local window=$1 out=$2 origin
  origin=$(window_origin "$window")
  import -window root "$work/screen.png"
  convert "$work/screen.png" \
    -crop "${window_width}x${window_height}+${origin%,*}+${origin#*,}" +repage "$out"
}

pixel_at() {
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# Succeeds when the pixel of the image has the colour, as pixel_at names it.
pixel_is() { # x y colour image
  [ "$(pixel_at "$4" "$1" "$2")" = "$3" ]
}

# Waits at most SECONDS for the Velisto window ($window) to show what the
# check accepts: the check is called with the path of a shot of the window,
# which stays in SHOT. Fails naming WHAT was awaited, rather than take the
# picture of a fixed time later, early on a loaded machine.
wait_for_shot() { # seconds shot what check...
  local seconds=$1 shot=$2 what=$3
  shift 3
  local deadline=$((SECONDS + seconds))
  until window_shot "$window" "$shot" && "$@" "$shot"; do
    [ $SECONDS -lt $deadline ] || fail "not within $seconds s: $what; see $shot"
    sleep 0.1
  done
}

# Waits at most 10 s for a window of the session (a dialog) to be mapped and
# its picture to hold still between two shots, and keeps the last in OUT:
# the picture of a window that has drawn what it shows. The text caret of
# its focused box blinks meanwhile, and the shots can fall in its two phases
# every time: a few pixels, where a listing redrawn changes thousands.
wait_for_settled_window() { # window out what
  local window=$1 out=$2 what=$3 before=$work/settled-before.png changed
  local deadline=$((SECONDS + 10))
  until xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable' &&
    import -window "$window" "$before" && sleep 0.3 && import -window "$window" "$out" &&
    changed=$(changed_pixels "$before" "$out") && [ "$changed" -lt 50 ]; do
    [ $SECONDS -lt $deadline ] || fail "not within 10 s: $what shown and still; see $out"
    sleep 0.1
  done
}

# Sets window to the id of the Velisto window once it is up.
wait_for_velisto_window() {
  window=$(wait_for_window '^Velisto$' 60) || fail "the Velisto window did not appear; $(app_state)"
  [ -n "$window" ] || fail "the Velisto window did not appear; $(app_state)"
}

# What became of the program started last, for a failure's message: its
# exit, or where each of its threads waits, and the windows it has made. Its
# main thread may have ended while another is held in the kernel (in a read
# its file system does not let go): that is said, not waited for.
app_state() {
  [ -n "${app_pid:-}" ] || { echo "no program was started"; return; }
  if ! process_held "$app_pid"; then
    local status=0
    wait "$app_pid" || status=$?
    echo "it ended with status $status"
    return
  fi
  local main_state
  main_state=$(awk '{ print $3 }' /proc/"$app_pid"/stat 2>/dev/null || true)
  if [ "$main_state" = Z ]; then
    echo -n "its main thread has ended, but it is held:"
  else
    echo -n "it is still running:"
  fi
  echo "$(thread_states "$app_pid"); its windows: $(xdotool search --pid "$app_pid" 2>/dev/null | tr '\n' ' ')"
}

# Succeeds when "Compare" in the window shot shows no edge: the pointer is
# not over it.
compare_flat() {
  [ "$(pixel_at "$1" "${compare_top_edge[@]}")" = "$(pixel_at "$1" "${compare_face[@]}")" ]
}

# Moves the mouse onto "Compare" and waits for the flat button's raised edge,
# which shows that the window takes the mouse. The window shot it saw last is
# left in the given file.
hover_compare() {
  local window=$1 shot=$2
  local deadline=$((SECONDS + 20))
  timeout 10 xdotool mousemove --window "$window" "${compare_button[@]}"
  while true; do
    window_shot "$window" "$shot"
    compare_flat "$shot" || break
    [ $SECONDS -lt $deadline ] || fail "\"Compare\" shows no raised edge under the mouse; see $shot"
    sleep 0.1
  done
}

# Clicks "Compare" once the window takes the mouse again: while the file
# dialog's modal loop is ending, a click on the window can be dropped.
click_compare_when_ready() {
  local window=$1
  hover_compare "$window" "$work/hover.png"
  click_in_window "$window" "${compare_button[@]}"
}

# Answers the open-file dialog with the given title by typing a full path
# into its file name box, which has the focus, and pressing Return. Given a
# file, the screen just before Return is kept there to show what the dialog
# looked like.
answer_dialog() {
  local title_regex=$1 path=$2 shot=${3:-} dialog
  dialog=$(wait_for_window "$title_regex" 30) || fail "no dialog titled '$title_regex'"
  [ -n "$dialog" ] || fail "no dialog titled '$title_regex'"
  timeout 10 xdotool windowfocus --sync "$dialog"
  timeout 20 xdotool type --delay 10 "$path"
  [ -z "$shot" ] || import -window root "$shot"
  # While the name box's list of completions is up, Return only takes the
  # completion; the dialog takes the next one.
  for _ in 1 2 3; do
    timeout 10 xdotool key Return
    sleep 1
    xwininfo -id "$dialog" 2>/dev/null | grep -q 'IsViewable' || return 0
  done
  fail "the dialog titled '$title_regex' is still open after Return"
}

file_dialog_open() {
  xdotool search --onlyvisible --name '^Select ' >/dev/null 2>&1
}

wait_for_dialogs_closed() {
  local deadline=$((SECONDS + 20))
  while file_dialog_open; do
    [ $SECONDS -lt $deadline ] || fail "a file dialog is still open"
    sleep 0.1
  done
}

# Answers the two file dialogs that a click on the first path box (or on
# "Compare" with the boxes empty) opens, and waits for both to close. Given
# a prefix, the screens before each Return stay in PREFIX-first.png and
# PREFIX-second.png.
answer_file_dialogs() {
  local first=$1 second=$2 prefix=${3:-}
  answer_dialog '^Select  First File $' "$first" ${prefix:+"$prefix-first.png"}
  answer_dialog '^Select  Second File$' "$second" ${prefix:+"$prefix-second.png"}
  wait_for_dialogs_closed
}

# Chooses the two files as a user does, through the first path box of the
# window. PREFIX as for answer_file_dialogs.
select_files() { # window first second [prefix]
  click_in_window "$1" "${first_path_box[@]}"
  answer_file_dialogs "$2" "$3" "${4:-}"
}

# Where the placement rule (platform/placement) puts the frame of a window
# of W x H on a screen of SCREEN_W x SCREEN_H: the main window centred; a
# dialog centred across, its top at a third of the height it leaves free.
# Sets want_x and want_y.
place_by_rule() { # window|dialog w h screen_w screen_h
  local w=$2 h=$3 screen_w=$4 screen_h=$5
  want_x=$(((screen_w - w) / 2))
  case $1 in
    window) want_y=$(((screen_h - h) / 2)) ;;
    dialog) want_y=$(((screen_h - h) / 3)) ;;
    *) fail "place_by_rule: no rule for a \"$1\"" ;;
  esac
}

# Places of the 100% layout (any number of coordinates), where they stand on
# a screen scaled by FACTOR, rounded.
scaled() { # factor coordinate...
  local factor=$1
  shift
  awk -v s="$factor" '{ for (i = 1; i <= NF; i++) printf "%d ", $i * s + 0.5; print "" }' <<<"$*"
}

# A user's comparison: chooses the two files through the first path box,
# clicks "Compare" and waits for both verdicts in the given colour; the
# window shot stays in SHOT. DIALOG_PREFIX as for answer_file_dialogs.
choose_and_compare() {
  local window=$1 first=$2 second=$3 rgb=$4 shot=$5 prefix=${6:-}
  select_files "$window" "$first" "$second" "$prefix"
  click_compare_when_ready "$window"
  wait_for_verdict "$window" "$rgb" "$shot"
}

# Waits for both verdict labels to show the expected colour; bounded, so a
# wrong verdict fails after the wait instead of hanging.
wait_for_verdict() {
  local window=$1 rgb=$2 shot=$3
  local deadline=$((SECONDS + 30))
  while true; do
    window_shot "$window" "$shot"
    both_verdicts_show "$shot" "$rgb" && return 0
    [ $SECONDS -lt $deadline ] || fail "verdict labels are not rgb($rgb); see $shot"
    sleep 0.25
  done
}

# Clicks "Exit" (at the given place, else where the layout has it) and
# expects the program to end, with status 0.
click_exit() {
  local window=$1
  shift
  local at=("${exit_button[@]}")
  [ $# -eq 0 ] || at=("$@")
  click_in_window "$window" "${at[@]}"
  wait_for_app_exit 30 || fail "Exit did not end velisto"
  [ "$app_status" = "0" ] || fail "velisto exited with status $app_status"
}
