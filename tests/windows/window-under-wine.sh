#!/usr/bin/env bash
# velisto.exe under Wine as a user meets it, at 96 or 144 dpi, in an X
# server and a Wine prefix of its own, driven with the mouse and keys and
# judged by the screen's pixels:
#   at rest   the window's size and place (centred on the screen), the
#             colours of its bands, empty boxes, no verdict
#   esc       a Compare of two files that last: the progress of each read in
#             its digest box and the busy pointer; Esc stops it, both
#             digest boxes empty, no verdict, then or later
#   rounds    two files chosen through both dialogs, the earlier result
#             gone, compared by a click on "Compare" or by Ctrl+Return: a
#             file and its copy "Match!" in green at both verdict places,
#             different files and Wang and Yu's colliding pair "No Match!"
#             in red, the pair with a note under each digest
#   exit      a click on "Exit" ends the program within 10 s, and with it
#             everything it ran in the prefix
# Its screenshots stay in ARTEFACT_DIR.
#   window-under-wine.sh VELISTO_EXE RUNNER ARTEFACT_DIR DPI
set -euo pipefail

# shellcheck source=window-driving-under-wine.sh
source "$(dirname "$0")/window-driving-under-wine.sh"
open_wine_test "$@"
dpi=$4
case $dpi in 96 | 144) ;; *) fail "no layout for $dpi dpi" ;; esac
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || skip "no python3-xlib here to read the pointer"
screen_width=1920
screen_height=1200

files=$work/files
mkdir "$files"
printf 'the same bytes\n' >"$files/first.txt"
printf 'the same bytes\n' >"$files/same-as-first.txt"
printf 'other bytes\n' >"$files/different.txt"
write_colliding_pair "$files"
# Holes, read at the engine's speed for far longer than the test.
truncate -s 64G "$files/long-1" "$files/long-2"

start_xvfb "$work" "${screen_width}x${screen_height}" "$dpi"
set_wine_dpi "$dpi"
set_layout "$dpi"
start_velisto "$artefacts/velisto.log"
wait_for_velisto_window

pointer_image() { /usr/bin/python3 "$here/../window/cursor-image.py"; }
# Moves the pointer onto the bare background and waits at most 5 s for a
# pointer image the check accepts, called with the image; sets seen to it.
wait_for_pointer() { # what check...
  local what=$1 deadline=$((SECONDS + 5))
  shift
  timeout 10 xdotool mousemove --window "$window" "${bare_background[@]}"
  until seen=$(pointer_image) && "$@" "$seen"; do
    [ $SECONDS -lt $deadline ] || fail "over the bare background $what: pointer $seen"
    sleep 0.1
  done
}
is_pointer() { [ "$2" = "$1" ]; }
is_not_pointer() { [ "$2" != "$1" ]; }

# The bands from the top, each sampled where only its colour shows; sets
# wrong_band to the first that does not.
bands_in_colours() { # image
  local band x y rgb name sx sy got
  for band in "200 60 $yellow first path" "640 60 $red second path" \
    "100 100 $sky_blue Compare band" "200 165 $money_green first digest" \
    "640 165 $money_green second digest" "30 230 $sky_blue verdict band" \
    "430 400 $white bare background"; do
    read -r x y rgb name <<<"$band"
    read -r sx sy < <(scaled "$x" "$y")
    got=$(pixel_at "$1" "$sx" "$sy")
    [ "$got" = "srgb($rgb)" ] || { wrong_band="the $name at $sx,$sy is $got, not rgb($rgb)"; return 1; }
  done
}

case_at_rest() {
  local got_w got_h got_x got_y
  read -r got_w got_h got_x got_y < <(xwininfo -id "$window" | awk '
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    END { print w, h, x, y }')
  [ "$got_w x $got_h" = "$window_width x $window_height" ] ||
    fail "the window is $got_w x $got_h, not $window_width x $window_height"
  # Centred, either way of half a pixel.
  awk -v x="$got_x" -v y="$got_y" -v w="$got_w" -v h="$got_h" \
    -v sw="$screen_width" -v sh="$screen_height" '
    function off(got, want) { d = got - want; return d > 1 || d < -1 }
    BEGIN { exit off(x, (sw - w) / 2) || off(y, (sh - h) / 2) }' ||
    fail "the window stands at $got_x,$got_y, not centred on the $screen_width x $screen_height screen"
  # A window manager is asked for no frame, and may manage it (not an
  # override-redirect window, which a desktop neither lists nor focuses).
  local hints flags decorations
  hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
  IFS=', ' read -r flags _ decorations _ <<<"${hints#*= }"
  { [[ "$hints" == *=* ]] && (((flags & 2) && decorations == 0)); } ||
    fail "the window asks for a frame: $hints"
  xwininfo -all -id "$window" | grep -q 'Override Redirect State: no' ||
    fail "the window is override-redirect: no window manager would list or focus it"
  echo "at rest: $got_w x $got_h at $got_x,$got_y, centred, asking for no frame"

  # The window is mapped before it has drawn itself: its bands are awaited.
  local shot=$artefacts/velisto-rest.png deadline=$((SECONDS + 10))
  until window_shot "$shot" && bands_in_colours "$shot"; do
    [ $SECONDS -lt $deadline ] || fail "$wrong_band; see $shot"
    sleep 0.2
  done
  path_boxes_blank "$shot" || fail "a path box shows something at rest; see $shot"
  digest_boxes_blank "$shot" || fail "a digest box shows something at rest; see $shot"
  no_verdict "$shot" || fail "a verdict shows at rest; see $shot"
  wait_for_pointer "at rest" true
  rest_pointer=$seen
  echo "at rest: the bands in their colours, empty boxes, no verdict"
}

# Both paths are in their boxes, and nothing of an earlier Compare shows.
chosen_and_clear() { path_boxes_written "$1" && digest_boxes_blank "$1" && no_verdict "$1"; }
# Muted text in both digest boxes, no digest's, and in each of them other
# than in the shot before it (progress_before, which this sets anew): how
# far a read has come shows, and goes on, where a message ("No file at this
# path") would stand still.
box_muted() { ! box_is_all "$1" "$2" "$money_green" && ! box_has_dark "$1" "$2"; }
box_changed() { # before after box
  local x y w h
  read -r x y w h <<<"$3"
  [ "$(changed_pixels "$1[${w}x${h}+${x}+${y}]" "$2[${w}x${h}+${x}+${y}]")" -gt 0 ]
}
progress_before=""
both_show_progress() {
  local box advanced=yes
  for box in "${digest_boxes[@]}"; do
    box_muted "$1" "$box" || return 1
    [ -n "$progress_before" ] && box_changed "$progress_before" "$1" "$box" || advanced=no
  done
  progress_before=$work/progress-before.png
  cp "$1" "$progress_before"
  [ "$advanced" = yes ]
}

case_esc() {
  choose_files "$files/long-1" "$files/long-2" "$artefacts/dialog-long"
  wait_for_shot 10 "$artefacts/chosen-long.png" "both paths in their boxes" chosen_and_clear
  click_in_window "$window" "${compare_button[@]}"
  wait_for_shot 30 "$artefacts/progress.png" "the progress of both reads going on in the digest boxes" \
    both_show_progress
  no_verdict "$artefacts/progress.png" ||
    fail "a verdict shows during the Compare; see $artefacts/progress.png"
  wait_for_pointer "during a Compare (the busy pointer)" is_not_pointer "$rest_pointer"
  timeout 10 xdotool windowfocus --sync "$window" key Escape
  wait_for_shot 10 "$artefacts/after-esc.png" "both digest boxes empty after Esc" digest_boxes_blank
  # Nothing of the stopped Compare comes later.
  local shot=$artefacts/after-esc-later.png end=$((SECONDS + 4))
  while [ $SECONDS -lt $end ]; do
    window_shot "$shot"
    if ! digest_boxes_blank "$shot" || ! no_verdict "$shot"; then
      fail "something shows after Esc; see $shot"
    fi
    sleep 0.5
  done
  wait_for_pointer "after Esc" is_pointer "$rest_pointer"
  echo "esc: progress in both digest boxes and the busy pointer; after Esc both boxes empty, no verdict"
}

# Each round: the two files, the verdict's colour, the round's name for its
# screenshots, and how Compare is asked for.
rounds=(
  "first.txt same-as-first.txt $green match click"
  "first.txt different.txt $red no-match keys"
  "colliding-1 colliding-2 $red collision click"
)
case_rounds() {
  local round first second colour name how shot at
  for round in "${rounds[@]}"; do
    read -r first second colour name how <<<"$round"
    choose_files "$files/$first" "$files/$second" "$artefacts/dialog-$name"
    wait_for_shot 10 "$artefacts/chosen-$name.png" \
      "$first and $second in the path boxes, nothing of the Compare before" chosen_and_clear
    case $how in
      click) click_in_window "$window" "${compare_button[@]}" ;;
      keys) timeout 10 xdotool windowfocus --sync "$window" key ctrl+Return ;;
    esac
    shot=$artefacts/velisto-$name.png
    wait_for_shot 30 "$shot" "both verdicts in rgb($colour) for $first and $second" verdicts_are "$colour"
    for at in 0 1; do
      box_has_dark "$shot" "${digest_lines[at]}" || fail "digest box $((at + 1)) shows no digest; see $shot"
      # Under each digest a note says the bytes differ, for the colliding
      # pair alone.
      if [ "$name" = collision ]; then
        ! box_is_all "$shot" "${note_lines[at]}" "$money_green" ||
          fail "no note under digest $((at + 1)) for the colliding pair; see $shot"
      else
        box_is_all "$shot" "${note_lines[at]}" "$money_green" ||
          fail "a note under digest $((at + 1)) for $first and $second; see $shot"
      fi
    done
    echo "$name: $first and $second chosen through the dialogs, Compare by $how: verdict in rgb($colour)"
  done
}

case_at_rest
case_esc
case_rounds
click_exit
wait_for_wine_server 30
echo "exit: a click on \"Exit\" ended velisto.exe, and nothing of it runs on in the prefix"
