#!/usr/bin/env bash
# Drives velisto in a real X window (Xvfb) with synthetic input, as a user
# would: picks two files through the dialogs, clicks "Compare", and reads the
# verdict from the screen's pixels; then clicks "Exit".
# Usage: compare-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

program=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x-session.sh"

work=$(mktemp -d)
trap 'end_x_session; rm -rf "$work"' EXIT
mkdir -p "$artefacts"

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
  convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -alpha off \
    -fill black +opaque "rgb($rgb)" -fill white -opaque "rgb($rgb)" \
    -colorspace gray -format '%[fx:mean]' info:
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

# Clicks "Compare" once the window takes the mouse again. While the file
# dialog's modal loop is ending, a click on the window can be dropped; the
# flat button's raised edge under the mouse shows that it is no longer so.
click_compare_when_ready() {
  local window=$1 shot="$work/hover.png"
  local deadline=$((SECONDS + 20))
  timeout 10 xdotool mousemove --window "$window" "${compare_button[@]}"
  while true; do
    window_shot "$window" "$shot"
    [ "$(pixel_at "$shot" "${compare_top_edge[@]}")" = "$(pixel_at "$shot" "${compare_face[@]}")" ] ||
      break
    [ $SECONDS -lt $deadline ] || fail "\"Compare\" shows no raised edge under the mouse; see $shot"
    sleep 0.1
  done
  click_in_window "$window" "${compare_button[@]}"
}

# Answers the open-file dialog with the given title by typing a full path
# into its file name box, which has the focus, and pressing Return. The
# screen just before Return is kept to show what the dialog looked like.
answer_dialog() {
  local title_regex=$1 path=$2 shot=$3 dialog
  dialog=$(wait_for_window "$title_regex" 30) || fail "no dialog titled '$title_regex'"
  [ -n "$dialog" ] || fail "no dialog titled '$title_regex'"
  timeout 10 xdotool windowfocus --sync "$dialog"
  timeout 20 xdotool type --delay 10 "$path"
  import -window root "$shot"
  timeout 10 xdotool key Return
}

wait_for_dialogs_closed() {
  local deadline=$((SECONDS + 20))
  while xdotool search --onlyvisible --name '^Select ' >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "a file dialog is still open"
    sleep 0.1
  done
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

printf 'the same bytes\n' >"$work/first.txt"
printf 'the same bytes\n' >"$work/same-as-first.txt"
printf 'other bytes\n' >"$work/different.txt"

start_xvfb "$work"
start_app "$program" "$artefacts/velisto.log"

window=$(wait_for_window '^Velisto$' 60) || fail "the Velisto window did not appear"
[ -n "$window" ] || fail "the Velisto window did not appear"

# Placement and frame: centred on the screen, the tabled client size, and
# asking the window manager for no decorations at all.
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
info=$(xwininfo -id "$window")
field() { awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
expected_x=$(((screen_w - window_width) / 2))
expected_y=$(((screen_h - window_height) / 2))
[ "$(field 'Width')" = "$window_width" ] || fail "window width $(field 'Width')"
[ "$(field 'Height')" = "$window_height" ] || fail "window height $(field 'Height')"
[ "$(field 'Absolute upper-left X')" = "$expected_x" ] || fail "window left $(field 'Absolute upper-left X'), not $expected_x"
[ "$(field 'Absolute upper-left Y')" = "$expected_y" ] || fail "window top $(field 'Absolute upper-left Y'), not $expected_y"
[ "$(field 'Border width')" = "0" ] || fail "window border $(field 'Border width')"
# _MOTIF_WM_HINTS: flags with the decorations bit (2) set, decorations 0.
hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
IFS=', ' read -r hint_flags _ hint_decorations _ <<<"${hints#*= }"
[[ "$hints" == *=* ]] && (( (hint_flags & 2) && hint_decorations == 0 )) ||
  fail "window asks for a frame: $hints"

# Both verdict labels are hidden until the first Compare.
window_shot "$window" "$artefacts/velisto-start.png"
for colour in "$green" "$red"; do
  for left in "${verdict_lefts[@]}"; do
    ! verdict_shows "$artefacts/velisto-start.png" "$left" "$colour" ||
      fail "the verdict at x $left shows rgb($colour) before any Compare"
  done
done

# The window's icon is the drawing at 32 x 32, as in the installed icon set.
# Qt hands the pixels over premultiplied and back, so a half-transparent
# pixel's colour may be one off; alpha and every opaque pixel are exact.
window_icon_values() {
  xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
    sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n'
}
png_icon_values() {
  echo 32
  echo 32
  convert "$1" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
}
window_icon_values "$window" >"$work/window-icon.txt"
rsvg-convert --width=32 --height=32 --output="$work/velisto-32.png" "$here/../../app/icons/velisto.svg"
png_icon_values "$work/velisto-32.png" >"$work/png-icon.txt"
paste -d ' ' "$work/window-icon.txt" "$work/png-icon.txt" | awk '
  function channel(v, shift) { return int(v / shift) % 256 }
  NF != 2 { exit 1 }
  NR <= 2 { if ($1 != $2) exit 1; next }
  {
    if (channel($1, 16777216) != channel($2, 16777216)) exit 1
    for (shift = 1; shift <= 65536; shift *= 256) {
      d = channel($1, shift) - channel($2, shift)
      if (d > 1 || d < -1) exit 1
    }
  }
  END { if (NR != 1026) exit 1 }' || fail "the window's icon is not app/icons/velisto.svg at 32 x 32"

# Each round selects two files through the first path box and compares them.
rounds=(
  "first.txt same-as-first.txt $green match"
  "first.txt different.txt $red no-match"
)
for round in "${rounds[@]}"; do
  read -r first second colour name <<<"$round"
  click_in_window "$window" "${first_path_box[@]}"
  answer_dialog '^Select  First File $' "$work/$first" "$artefacts/dialog-first-$name.png"
  answer_dialog '^Select  Second File$' "$work/$second" "$artefacts/dialog-second-$name.png"
  wait_for_dialogs_closed
  click_compare_when_ready "$window"
  wait_for_verdict "$window" "$colour" "$artefacts/velisto-$name.png"
  echo "$first vs $second: verdict shown in rgb($colour)"
done

click_in_window "$window" "${exit_button[@]}"
wait_for_app_exit 30 || fail "Exit did not end velisto"
[ "$app_status" = "0" ] || fail "velisto exited with status $app_status"
echo "Exit ended velisto with status 0"
