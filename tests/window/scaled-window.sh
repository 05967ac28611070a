#!/usr/bin/env bash
# Velisto on a screen set to another scale, as a desktop publishes it
# (Xft.dpi): the whole window grows by dots per inch / 96, its bands keep
# their order and colours, and "Compare" works where it is now drawn.
# Usage: scaled-window.sh VELISTO ARTEFACT_DIR DPI
set -euo pipefail

program=$1
artefacts=$2
dpi=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window-driving.sh
source "$here/window-driving.sh"
make_scratch_folder

# A place of the 96-dpi layout, where it stands at this scale.
scaled() {
  awk -v dpi="$dpi" '{ for (i = 1; i <= NF; i++) printf "%d ", $i * dpi / 96 + 0.5; print "" }' <<<"$*"
}
within_7_percent() {
  awk -v got="$1" -v want="$2" 'BEGIN { d = got / want - 1; exit !(d <= 0.07 && d >= -0.07) }'
}

printf 'the same bytes\n' >"$work/first.txt"
printf 'the same bytes\n' >"$work/second.txt"

start_xvfb "$work" 2560x1600 "$dpi"
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

read -r want_w want_h < <(scaled "$window_width" "$window_height")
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
  read -r sx sy < <(scaled "$x" "$y")
  got=$(pixel_at "$artefacts/velisto-$dpi-dpi.png" "$sx" "$sy")
  [ "$got" = "srgb($rgb)" ] || fail "the $name at $sx,$sy is $got, not rgb($rgb)"
done
echo "the bands keep their order and colours"

# "Compare" with no first path chooses both files, then compares them.
read -r cx cy < <(scaled "${compare_button[@]}")
click_in_window "$window" "$cx" "$cy"
answer_file_dialogs "$work/first.txt" "$work/second.txt" "$artefacts/dialog-$dpi-dpi"
# The verdict labels, at their places on this scale.
read -r verdict_top verdict_height verdict_sample_width < <(
  scaled "$verdict_top" "$verdict_height" "$verdict_sample_width")
read -r -a verdict_lefts < <(scaled "${verdict_lefts[@]}")
window_width=$got_w window_height=$got_h wait_for_verdict "$window" "$green" \
  "$artefacts/velisto-$dpi-dpi-match.png"
echo "a click on \"Compare\" at $cx,$cy compared the files: \"Match!\""

read -r ex ey < <(scaled "${exit_button[@]}")
click_exit "$window" "$ex" "$ey"
