#!/usr/bin/env bash
# Runs velisto in a real X window (Xvfb) under a dark desktop theme (GTK's
# Adwaita dark, through Qt's GTK platform theme), picks one file twice through
# the dialogs and compares, and reads from the screen's pixels that the window
# keeps its own colours: dark text on the yellow path box and on the digest
# box, and a white bare background. The dialog may follow the theme; that it
# is dark shows the theme took effect. ARTEFACT_DIR keeps velisto-dark-theme.png.
# Usage: dark-theme-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
shot="$artefacts/velisto-dark-theme.png"

# Window-relative areas of the first path box and the first digest box.
first_path_area=426x52+1+17
first_digest_area=426x41+1+138

# Lightness (0..1) of the darkest pixel in an area of an image.
darkest_in() {
  convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:minima]' info:
}

printf 'the same bytes\n' >"$work/first.txt"
start_xvfb "$work"
start_app "$program" "$artefacts/velisto-dark-theme.log" \
  QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
wait_for_velisto_window

# The first dialog as it comes up, before anything is typed into it.
click_in_window "$window" "${first_path_box[@]}"
dialog=$(wait_for_window '^Select  First File $' 30) || fail "no dialog for the first file"
[ -n "$dialog" ] || fail "no dialog for the first file"
timeout 10 xdotool windowfocus --sync "$dialog"
# A dialog just mapped may not have painted itself yet (it is placed again
# once its frame is known, and its columns fitted to the folder): until it
# has, the window under it shows through. It must turn dark within 10 s.
deadline=$((SECONDS + 10))
until import -window "$dialog" "$work/dialog.png" &&
  dialog_lightness=$(convert "$work/dialog.png" -colorspace gray -format '%[fx:mean]' info:) &&
  awk -v l="$dialog_lightness" 'BEGIN { exit !(l < 0.4) }'; do
  [ $SECONDS -lt $deadline ] ||
    fail "the dark theme did not reach the program: its file dialog's mean lightness is $dialog_lightness"
  sleep 0.2
done
answer_file_dialogs "$work/first.txt" "$work/first.txt"

click_compare_when_ready "$window"
timeout 10 xdotool mousemove --window "$window" "${bare_background[@]}"
wait_for_verdict "$window" "$green" "$shot"

for area in "path box $first_path_area" "digest box $first_digest_area"; do
  read -r what kind rect <<<"$area"
  darkest=$(darkest_in "$shot" "$rect")
  awk -v d="$darkest" 'BEGIN { exit !(d < 0.25) }' ||
    fail "no dark text in the first $what $kind: its darkest pixel's lightness is $darkest; see $shot"
done
background=$(pixel_at "$shot" "${bare_background[@]}")
[ "$background" = "srgb(255,255,255)" ] ||
  fail "the bare background is $background, not white; see $shot"
echo "under a dark theme: dark text on the path and digest boxes, white bare background ($shot)"
