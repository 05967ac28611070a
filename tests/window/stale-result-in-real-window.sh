#!/usr/bin/env bash
# A Compare whose first file takes seconds to hash, after a "Match!": while
# it hashes, the screen shows the new paths and nothing of the earlier
# Compare, neither its green verdict nor its digests.
# Usage: stale-result-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"

make_sample_files
# Holes read as zeros at the speed of the engine, without the disk: seconds
# of hashing, even in an optimised build.
truncate -s 2G "$work/large.bin"

# The digest boxes' insides, left of where a digest's text ends too.
money_green="192,220,192"
digest_boxes=("5 142 400 30" "436 142 400 30")
digest_box_blank() {
  local image=$1 box=$2 x y w h
  read -r x y w h <<<"$box"
  [ "$(colour_fraction "$image" "$x" "$y" "$w" "$h" "$money_green")" = 1 ]
}
verdict_band_shows() {
  local image=$1 rgb=$2 left
  for left in "${verdict_lefts[@]}"; do
    verdict_shows "$image" "$left" "$rgb" && return 0
  done
  return 1
}

start_xvfb "$work"
start_app "$program" "$artefacts/velisto.log"
wait_for_velisto_window

select_files "$window" "$work/first.txt" "$work/same-as-first.txt"
click_compare_when_ready "$window"
wait_for_verdict "$window" "$green" "$artefacts/match.png"
for box in "${digest_boxes[@]}"; do
  ! digest_box_blank "$artefacts/match.png" "$box" || fail "no digest shown after the match; see $artefacts/match.png"
done

select_files "$window" "$work/large.bin" "$work/different.txt"
click_compare_when_ready "$window"
# The first look after the green verdict has left must be while the large
# file is still hashed: no verdict at all, and both digest boxes blank.
shot="$artefacts/while-hashing.png"
deadline=$((SECONDS + 400))
while window_shot "$window" "$shot" && verdict_band_shows "$shot" "$green"; do
  [ $SECONDS -lt $deadline ] || fail "the green verdict stayed on screen; see $shot"
  sleep 0.1
done
! verdict_band_shows "$shot" "$red" ||
  fail "the earlier verdict stayed on screen until the new one replaced it; see $shot"
# The large file's box is blank or shows how far its read is, muted: no
# black text. The second file is read meanwhile, and its box may show its
# own digest already, but never the earlier one.
dark_fraction() {
  local image=$1 x y w h
  read -r x y w h <<<"$2"
  convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -colorspace gray \
    -threshold 15% -negate -format '%[fx:mean]' info:
}
box_pixels() {
  local image=$1 x y w h
  read -r x y w h <<<"$2"
  convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -alpha off rgb:- | md5sum
}
[ "$(dark_fraction "$shot" "${digest_boxes[0]}")" = 0 ] ||
  fail "the first digest box shows a digest while the large file is hashed; see $shot"
[ "$(box_pixels "$shot" "${digest_boxes[1]}")" != "$(box_pixels "$artefacts/match.png" "${digest_boxes[1]}")" ] ||
  fail "the second digest box shows the earlier digest while the large file is hashed; see $shot"
echo "while the large file was hashed: no verdict and no earlier digest on screen"

# Seconds on an idle machine, minutes on a loaded one or under sanitizers.
deadline=$((SECONDS + 400))
until window_shot "$window" "$shot" && verdict_band_shows "$shot" "$red"; do
  [ $SECONDS -lt $deadline ] || fail "no verdict after hashing the large file; see $shot"
  sleep 1
done
wait_for_verdict "$window" "$red" "$artefacts/no-match.png"
for box in "${digest_boxes[@]}"; do
  ! digest_box_blank "$artefacts/no-match.png" "$box" || fail "a digest is missing after the Compare; see $artefacts/no-match.png"
done
echo "after it: both digests and \"No Match!\""
click_exit "$window"
