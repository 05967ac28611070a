#!/usr/bin/env bash
# Runs velisto in a real X window (Xvfb) under a dark desktop theme (GTK's
# Adwaita dark, through Qt's GTK platform theme), picks one file twice through
# the dialogs and compares, and reads from the screen's pixels that the window
# keeps its own colours: dark text on the yellow path box and on the digest
# box, and a white bare background. The dialog may follow the theme; that it
# is dark shows the theme took effect. ARTEFACT_DIR keeps velisto-dark-theme.png.
# Usage: dark-theme-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

program=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x-session.sh"

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
trap 'end_x_session; rm -rf "$work"' EXIT
mkdir -p "$artefacts"
shot="$artefacts/velisto-dark-theme.png"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Window-relative places, from the window's layout.
first_path_box=(200 45)
first_path_area=426x52+1+17
first_digest_area=426x41+1+138
compare=(430 100)
compare_top_edge=(300 78)
compare_face=(300 90)
bare_background=(431 400)
verdict=(60 225)

origin=""
window_shot() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "862x446+${origin%,*}+${origin#*,}" +repage "$shot"
}

pixel_at() {
  convert "$shot" -format "%[pixel:p{$1,$2}]" info:
}

# Lightness (0..1) of the darkest pixel in an area of the window shot.
darkest_in() {
  convert "$shot" -crop "$1" +repage -colorspace gray -format '%[fx:minima]' info:
}

answer_dialog() {
  local title_regex=$1 path=$2 dialog
  dialog=$(wait_for_window "$title_regex" 30) || fail "no dialog titled '$title_regex'"
  [ -n "$dialog" ] || fail "no dialog titled '$title_regex'"
  timeout 10 xdotool windowfocus --sync "$dialog"
  import -window "$dialog" "$work/dialog.png"
  timeout 20 xdotool type --delay 10 "$path"
  timeout 10 xdotool key Return
}

printf 'the same bytes\n' >"$work/first.txt"
# The theme's file dialog may note the files it opens; it does so in here.
home="$work/home"
mkdir -p "$home"

start_xvfb "$work"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" \
  QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
  "$program" </dev/null >"$artefacts/velisto-dark-theme.log" 2>&1 &
app_pid=$!

window=$(wait_for_window '^Velisto$' 60) || fail "the Velisto window did not appear"
[ -n "$window" ] || fail "the Velisto window did not appear"
origin=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
                                      /Absolute upper-left Y/ { y = $NF }
                                      END { print x "," y }')

click_in_window "$window" "${first_path_box[@]}"
answer_dialog '^Select  First File $' "$work/first.txt"
dialog_lightness=$(convert "$work/dialog.png" -colorspace gray -format '%[fx:mean]' info:)
awk -v l="$dialog_lightness" 'BEGIN { exit !(l < 0.4) }' ||
  fail "the dark theme did not reach the program: its file dialog's mean lightness is $dialog_lightness"
answer_dialog '^Select  Second File$' "$work/first.txt"
while xdotool search --onlyvisible --name '^Select ' >/dev/null 2>&1; do sleep 0.1; done

# Clicks "Compare" once the window takes the mouse again after the dialogs.
timeout 10 xdotool mousemove --window "$window" "${compare[@]}"
deadline=$((SECONDS + 20))
until window_shot && [ "$(pixel_at "${compare_top_edge[@]}")" != "$(pixel_at "${compare_face[@]}")" ]; do
  [ $SECONDS -lt $deadline ] || fail "\"Compare\" shows no raised edge under the mouse"
  sleep 0.1
done
click_in_window "$window" "${compare[@]}"
timeout 10 xdotool mousemove --window "$window" "${bare_background[@]}"
deadline=$((SECONDS + 30))
until window_shot && [ "$(pixel_at "${verdict[@]}")" = "srgb(0,128,0)" ]; do
  [ $SECONDS -lt $deadline ] || fail "no \"Match!\" on green; see $shot"
  sleep 0.25
done

for area in "path box $first_path_area" "digest box $first_digest_area"; do
  read -r what kind rect <<<"$area"
  darkest=$(darkest_in "$rect")
  awk -v d="$darkest" 'BEGIN { exit !(d < 0.25) }' ||
    fail "no dark text in the first $what $kind: its darkest pixel's lightness is $darkest; see $shot"
done
[ "$(pixel_at "${bare_background[@]}")" = "srgb(255,255,255)" ] ||
  fail "the bare background is $(pixel_at "${bare_background[@]}"), not white; see $shot"
echo "under a dark theme: dark text on the path and digest boxes, white bare background ($shot)"
