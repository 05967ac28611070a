#!/usr/bin/env bash
# Velisto on a screen set to another scale, as a desktop publishes it
# (Xft.dpi): the whole window grows by dots per inch / 96, its bands keep
# their order and colours, and "Compare" works where it is now drawn.
# Usage: scaled-window.sh VELISTO ARTEFACT_DIR DPI
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
dpi=$3

# The 96-dpi layout grows by this.
factor=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
within_7_percent() {
  awk -v got="$1" -v want="$2" 'BEGIN { d = got / want - 1; exit !(d <= 0.07 && d >= -0.07) }'
}

printf 'the same bytes\n' >"$work/first.txt"
printf 'the same bytes\n' >"$work/second.txt"

start_xvfb "$work" 2560x1600 "$dpi"
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

read -r want_w want_h < <(scaled "$factor" "$window_width" "$window_height")
read -r got_w got_h < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
{ within_7_percent "$got_w" "$want_w" && within_7_percent "$got_h" "$want_h"; } ||
  fail "window is ${got_w} x ${got_h}, not about ${want_w} x ${want_h}"
echo "at $dpi dpi the window is ${got_w} x ${got_h} (${want_w} x ${want_h} wanted)"

# The bands from the top, each sampled where only its colour shows.
window_width=$got_w window_height=$got_h window_shot "$window" "$artefacts/velisto-$dpi-dpi.png"
bands=(
  "200 60 255,255,0 first path"
  "640 60 255,0,0 second path"
  "100 100 166,202,240 Compare band"
  "200 165 192,220,192 first digest"
  "640 165 192,220,192 second digest"
  "30 230 166,202,240 verdict band"
  "430 400 255,255,255 bare background"
)
for band in "${bands[@]}"; do
  read -r x y rgb name <<<"$band"
  read -r sx sy < <(scaled "$factor" "$x" "$y")
  got=$(pixel_at "$artefacts/velisto-$dpi-dpi.png" "$sx" "$sy")
  [ "$got" = "srgb($rgb)" ] || fail "the $name at $sx,$sy is $got, not rgb($rgb)"
done
echo "the bands keep their order and colours"

# Each group's frame, one device pixel wide on the outermost device pixels
# the group covers, whole: across the group below its caption only its left
# and right edge show the frame's colour, and down it right of its caption
# only its top (half a text line, 8 pixels, below the group's top) and
# bottom edge.
frame_rgb="118,118,118"
# The places, in the image, along a one-pixel row or column of it where the
# frame's colour shows: from "from" to "to" along row (or column) "line".
frame_places() {
  local image=$1 direction=$2 line=$3 from=$4 to=$5 strip field
  [ "$from" -ge 0 ] || from=0
  if [ "$direction" = row ]; then
    strip="$((to - from + 1))x1+$from+$line" field=1
  else
    strip="1x$((to - from + 1))+$line+$from" field=2
  fi
  convert "$image" -crop "$strip" +repage txt:- |
    awk -v rgb="($frame_rgb)" -v field="$field" -v from="$from" -F'[,: ]+' \
      'index($0, rgb) { print $field + from }' | paste -sd' '
}
groups=(
  "0 0 428 70 first path"
  "431 0 431 70 second path"
  "0 121 428 70 first digest"
  "431 121 431 70 second digest"
)
shot="$artefacts/velisto-$dpi-dpi.png"
for group in "${groups[@]}"; do
  read -r gx gy gw gh name <<<"$group"
  read -r left right top bottom across down < <(awk -v r="$dpi" -v x="$gx" -v y="$gy" -v w="$gw" -v h="$gh" '
    function ceil(v) { return v == int(v) ? v : int(v) + 1 }
    BEGIN { r /= 96
            print ceil(x * r), int((x + w) * r) - 1, ceil((y + 8) * r), int((y + h) * r) - 1,
                  int((y + h - 10) * r), int((x + w * 3 / 4) * r) }')
  got=$(frame_places "$shot" row "$across" $((left - 2)) $((right + 2)))
  [ "$got" = "$left $right" ] ||
    fail "across the $name group (device row $across) the frame shows at [$got], not [$left $right]; see $shot"
  got=$(frame_places "$shot" column "$down" $((top - 2)) $((bottom + 2)))
  [ "$got" = "$top $bottom" ] ||
    fail "down the $name group (device column $down) the frame shows at [$got], not [$top $bottom]; see $shot"
done
echo "every group shows its whole one-pixel frame"

# "Compare" with no first path chooses both files, then compares them.
read -r cx cy < <(scaled "$factor" "${compare_button[@]}")
click_in_window "$window" "$cx" "$cy"
answer_file_dialogs "$work/first.txt" "$work/second.txt" "$artefacts/dialog-$dpi-dpi"
# The verdict labels, at their places on this scale.
read -r verdict_top verdict_height verdict_sample_width < <(
  scaled "$factor" "$verdict_top" "$verdict_height" "$verdict_sample_width")
read -r -a verdict_lefts < <(scaled "$factor" "${verdict_lefts[@]}")
window_width=$got_w window_height=$got_h wait_for_verdict "$window" "$green" \
  "$artefacts/velisto-$dpi-dpi-match.png"
echo "a click on \"Compare\" at $cx,$cy compared the files: \"Match!\""

read -r ex ey < <(scaled "$factor" "${exit_button[@]}")
click_exit "$window" "$ex" "$ey"
