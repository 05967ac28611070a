#!/usr/bin/env bash
# Velisto on a GNOME desktop at a given scale: GNOME's compositor (mutter)
# with one 1920 x 1080 monitor at that scale and GNOME's settings daemon,
# the program through XWayland. The window grows by the scale and stands
# centred; the open-file dialog's frame, as mutter draws it, stands centred
# from left to right with its top at a third of the height it leaves free;
# "Compare" gives "Match!". A fractional scale is XWayland's own scaling:
# X programs get the scale rounded up, on an X screen that much larger than
# the monitor's logical size, which mutter shrinks to fit. Skips (77) where
# mutter cannot run, or has no such scaling for a fractional scale.
# Usage: gnome-in-real-window.sh VELISTO ARTEFACT_DIR SCALE
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
scale=$3
# shellcheck source=window-manager.sh
source "$here/window-manager.sh"
# shellcheck source=gnome-session.sh
source "$here/gnome-session.sh"
# The program ends before the X server it is a client of.
trap '[ -z "$app_pid" ] || stop_process "$app_pid"; app_pid=""
      end_gnome_session; end_x_session; rm -rf "$work"' EXIT

if reason=$(gnome_session_missing) ||
  { [[ "$scale" == *.* ]] && reason=$(native_scaling_missing) && [ -n "$reason" ]; }; then
  echo "SKIP: $reason"
  exit 77
fi
# The scale X programs get, by which the places of the 100% layout grow:
# GNOME publishes 96 dots per inch a step of it.
x_scale=$(awk -v s="$scale" 'BEGIN { x = int(s); if (x < s) x++; print x }')

printf 'the same bytes\n' >"$work/first.txt"
printf 'the same bytes\n' >"$work/second.txt"
# The dialog starts in the program's folder: a screenshot of it shows these
# files' sizes and dates.
truncate -s 3G "$work/disk image.iso"
head -c 10752 /dev/zero >"$work/notes.txt"
cd "$work"
screen_w=1920
screen_h=1080
start_xvfb "$work" "${screen_w}x${screen_h}"
start_gnome_session "$scale" "${screen_w}x${screen_h}" "$artefacts/mutter.log" || {
  echo "SKIP: $mutter_failure"
  exit 77
}
want_dpi=$((96 * x_scale))
echo "GNOME publishes Xft.dpi $published_dpi at scale $scale, on an X screen of ${x_screen_w}x${x_screen_h} ($mutter_mode mutter, layout in logical pixels: $logical_layout)"
[ "$published_dpi" = "$want_dpi" ] || fail "GNOME published Xft.dpi $published_dpi, not $want_dpi"
# Where the window and the dialog stand is judged in X's pixels. Where
# mutter lays its monitors out in logical pixels (with XWayland's own scaling
# at a fractional scale, and from mutter 50 at any scale), it keeps an X
# window on whole pixels of the monitor's logical size, a grid of x_scale of
# X's: a place is right when it is the grid's point nearest the rule's.
screen_w=$x_screen_w
screen_h=$x_screen_h
grid=1
[ "$logical_layout" = no ] || grid=$x_scale
at_rule() {
  local dx=$((x - want_x)) dy=$((y - want_y))
  [ "${dx#-}" -lt "$grid" ] && [ "${dy#-}" -lt "$grid" ]
}
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

# What the screenshots of the window cut from is mutter's picture.
window_shot() {
  local window=$1 out=$2 origin
  origin=$(window_origin "$window")
  gnome_shot "$work/screen.png"
  convert "$work/screen.png" \
    -crop "${window_width}x${window_height}+${origin%,*}+${origin#*,}" +repage "$out"
}

read -r want_w want_h < <(scaled "$x_scale" "$window_width" "$window_height")
read -r x y w h < <(frame_geometry "$window" no)
echo "window ${w}x${h} at $x,$y; on the monitor $(awk -v w="$w" -v h="$h" -v s="$scale" -v x="$x_scale" \
  'BEGIN { printf "%dx%d", w * s / x + 0.5, h * s / x + 0.5 }')"
[ "${w}x${h}" = "${want_w}x${want_h}" ] || fail "the window is ${w}x${h}, not ${want_w}x${want_h}"
place_by_rule window "$w" "$h" "$screen_w" "$screen_h"
at_rule || fail "the window stands at $x,$y, not $want_x,$want_y"
# mutter may show the window a moment after X has mapped it: the picture
# the dialog is judged against is one that shows the window (its yellow
# first path box).
read -r px py < <(scaled "$x_scale" "${first_path_box[@]}")
deadline=$((SECONDS + 20))
until gnome_shot "$artefacts/screen-window.png" &&
  [ "$(pixel_at "$artefacts/screen-window.png" $((x + px)) $((y + py)))" = "srgb(255,255,0)" ]; do
  [ $SECONDS -lt $deadline ] || fail "mutter does not show the window; see $artefacts/screen-window.png"
  sleep 0.2
done

# The dialog, opened by a press on the first path's box. It may settle after
# it first shows; it must settle at the rule.
click_in_window "$window" "$px" "$py"
dialog=$(wait_for_window '^Select  First File $' 30) || fail "no dialog"
wait_for_frame_at_rule "$dialog" yes "$screen_w" "$screen_h"
echo "dialog frame ${w}x${h} at $x,$y ($(xprop -id "$dialog" _NET_FRAME_EXTENTS)); the rule puts it at $want_x,$want_y"
# mutter shows a window black until the window has drawn itself; the
# dialog has drawn itself once a place near its bottom left corner shows
# neither black nor what stood there before it. Now and then, on a loaded
# machine, it stays black until the pointer passes over it (which makes it
# draw again); that is said, and then it must show.
read -r sx sy < <(scaled "$x_scale" 20 "-10")
sx=$((x + sx)) sy=$((y + h + sy))
before=$(pixel_at "$artefacts/screen-window.png" "$sx" "$sy")
dialog_shows() {
  gnome_shot "$artefacts/screen-dialog.png" &&
    seen=$(pixel_at "$artefacts/screen-dialog.png" "$sx" "$sy") &&
    [ "$seen" != "srgb(0,0,0)" ] && [ "$seen" != "$before" ]
}
deadline=$((SECONDS + 20))
nudged=no
until dialog_shows; do
  if [ $SECONDS -ge $deadline ]; then
    [ "$nudged" = no ] || fail "the dialog does not show; see $artefacts/screen-dialog.png"
    echo "NOTE: the dialog stayed black for 20 s; moving the pointer over it"
    cp "$artefacts/screen-dialog.png" "$artefacts/screen-dialog-black.png"
    timeout 10 xdotool mousemove --window "$dialog" 100 100
    nudged=yes deadline=$((SECONDS + 10))
  fi
  sleep 0.2
done
at_rule || fail "the dialog's frame stands at $x,$y, not $want_x,$want_y"

answer_dialog '^Select  First File $' "$work/first.txt"
answer_dialog '^Select  Second File$' "$work/second.txt"
wait_for_dialogs_closed

read -r -a compare_button < <(scaled "$x_scale" "${compare_button[@]}")
read -r -a compare_top_edge < <(scaled "$x_scale" "${compare_top_edge[@]}")
read -r -a compare_face < <(scaled "$x_scale" "${compare_face[@]}")
read -r verdict_top verdict_height verdict_sample_width < <(
  scaled "$x_scale" "$verdict_top" "$verdict_height" "$verdict_sample_width")
read -r -a verdict_lefts < <(scaled "$x_scale" "${verdict_lefts[@]}")
window_width=$want_w window_height=$want_h
# A click while the dialog's modal loop ends can be dropped: "Compare" is
# clicked once the window takes the mouse again.
click_compare_when_ready "$window"
wait_for_verdict "$window" "$green" "$artefacts/velisto-match.png"
echo "\"Compare\" gave \"Match!\""

read -r ex ey < <(scaled "$x_scale" "${exit_button[@]}")
click_exit "$window" "$ex" "$ey"
