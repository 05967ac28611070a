#!/usr/bin/env bash
# Drives velisto in a real X window (Xvfb) with synthetic input, as a user
# would: picks two files through the dialogs, clicks "Compare", and reads the
# verdict from the screen's pixels; then clicks "Exit".
# Usage: compare-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"

make_sample_files
# Wang and Yu's pair of 2004: 128 bytes each, six of them different, one MD5.
from_hex() {
  local hex=$1 escaped="" at
  for ((at = 0; at < ${#hex}; at += 2)); do escaped+="\\x${hex:at:2}"; done
  printf '%b' "$escaped"
}
from_hex d131dd02c5e6eec4693d9a0698aff95c2fcab58712467eab4004583eb8fb7f8955ad340609f4b30283e488832571415a085125e8f7cdc99fd91dbdf280373c5bd8823e3156348f5bae6dacd436c919c6dd53e2b487da03fd02396306d248cda0e99f33420f577ee8ce54b67080a80d1ec69821bcb6a8839396f9652b6ff72a70 >"$work/colliding-1"
from_hex d131dd02c5e6eec4693d9a0698aff95c2fcab50712467eab4004583eb8fb7f8955ad340609f4b30283e4888325f1415a085125e8f7cdc99fd91dbd7280373c5bd8823e3156348f5bae6dacd436c919c6dd53e23487da03fd02396306d248cda0e99f33420f577ee8ce54b67080280d1ec69821bcb6a8839396f965ab6ff72a70 >"$work/colliding-2"
if [ "$(md5sum <"$work/colliding-1")" != "$(md5sum <"$work/colliding-2")" ] ||
  cmp -s "$work/colliding-1" "$work/colliding-2"; then
  fail "the colliding pair was not written"
fi

start_xvfb "$work"
start_app "$program" "$artefacts/velisto.log"

wait_for_velisto_window

# Frame: the tabled client size, and asking the window manager for no
# decorations at all (where it stands: placement-in-real-window.sh).
info=$(xwininfo -id "$window")
field() { awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
[ "$(field 'Width')" = "$window_width" ] || fail "window width $(field 'Width')"
[ "$(field 'Height')" = "$window_height" ] || fail "window height $(field 'Height')"
[ "$(field 'Border width')" = "0" ] || fail "window border $(field 'Border width')"
# _MOTIF_WM_HINTS: flags with the decorations bit (2) set, decorations 0.
hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
IFS=', ' read -r hint_flags _ hint_decorations _ <<<"${hints#*= }"
{ [[ "$hints" == *=* ]] && (( (hint_flags & 2) && hint_decorations == 0 )); } ||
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
  "colliding-1 colliding-2 $red collision"
)
for round in "${rounds[@]}"; do
  read -r first second colour name <<<"$round"
  choose_and_compare "$window" "$work/$first" "$work/$second" "$colour" \
    "$artefacts/velisto-$name.png" "$artefacts/dialog-$name"
  echo "$first vs $second: verdict shown in rgb($colour)"
  # Under each digest, a note says the bytes differ for the colliding pair
  # alone: elsewhere the box's green is all there is below the digest.
  for left in 3 434; do
    base=$(colour_fraction "$artefacts/velisto-$name.png" "$left" 161 280 16 "192,220,192")
    if [ "$name" = collision ]; then
      awk -v f="$base" 'BEGIN { exit !(f < 0.97) }' ||
        fail "no note under the digest at x $left for the colliding pair"
    else
      [ "$base" = 1 ] || fail "a note under the digest at x $left for $first vs $second"
    fi
  done
done

click_exit "$window"
echo "Exit ended velisto with status 0"
