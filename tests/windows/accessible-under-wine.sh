#!/usr/bin/env bash
# velisto.exe under Wine as a screen reader, the keyboard and a file manager
# meet it: each box is named after its group, through the accessible object
# another process reads (accessible-names.exe); Tab and Shift+Tab go through
# the boxes in their order, Enter in the first opens the Open dialog, and
# pointing at the boxes and buttons shows what they do;
# two files dropped from X are compared at once, the verdict shows and two
# equal MD5s of other bytes carry the note as their description; a folder,
# three files, or a drop during a Compare are refused as the drag passes
# over the window and change nothing; a file another program is writing
# brings up the error box, captioned "Velisto" with Windows' words, and no
# verdict; Ctrl+Q ends the program.
#   accessible-under-wine.sh VELISTO_EXE RUNNER ARTEFACT_DIR READER_EXE HOLDER_EXE XDND_SOURCE
set -euo pipefail
# shellcheck source=window-driving-under-wine.sh
source "$(dirname "$0")/window-driving-under-wine.sh"
open_wine_test "$1" "$2" "$3"
reader=$4
holder=$5
xdnd_source=$6
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || skip "no python3-xlib here"

files=$work/files
mkdir -p "$files/folder"
write_colliding_pair "$files"
printf 'abc' >"$files/abc"
truncate -s 64G "$files/long-1" "$files/long-2"
digest=79054025255FB1A26E4BC422AEF54EB4
note="Same MD5, but the bytes differ"

start_xvfb "$work" 1280x1024 96
start_velisto "$artefacts/velisto.log"
wait_for_velisto_window

# What the reader says, without what Wine itself prints on the way.
read_window() {
  "$runner" "$reader" 2>/dev/null | tr -d '\r' | grep -v -e '^XGetInputFocus' -e 'wine32' || true
}
boxes() { grep -v -e '^shown:' -e '^focus:' -e '^tooltip:' -e '^box:' <<<"$seen" || true; }
focused() { seen=$(read_window) && sed -n 's/^focus: //p' <<<"$seen"; }
# Asks again until the pattern shows, for half a minute at most.
read_until() { # pattern
  local deadline=$((SECONDS + 30))
  until seen=$(read_window) && grep -q -e "$1" <<<"$seen"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 1
  done
}
# Drops the files and checks the window's answer: accepted (as a copy) or
# refused, as the drag passes over it and as it lands.
# (A drop offered only as a move cannot be checked here: Wine hands the
# window a copy whatever X offered.) Wine 8 hands a drop from X to the
# window's OLE drop target, which answers as the drag passes over; Wine 10
# sends WM_DROPFILES as it lands, so there X hears "accepted" whatever the
# window does with it, and only the boxes tell that it was refused.
wine_major=$(wine --version 2>/dev/null | sed -E 's/^wine-([0-9]+).*/\1/')
drag_answers_reach_x=1
[ "${wine_major:-0}" -lt 10 ] || drag_answers_reach_x=0
drop() { # answer paths...
  local expected=$1 answer
  shift
  answer=$(timeout 60 /usr/bin/python3 "$xdnd_source" "$window" 600 300 "$@") ||
    fail "the drop of $* was not answered as XDND asks"
  [ "$answer" = "$expected" ] || [ "$expected$drag_answers_reach_x" = refused0 ] ||
    fail "the drop of $* was $answer, not $expected"
}

read_until 'First File' || fail "no box is named: $seen"
[ "$(boxes)" = "First File||
Second File||
Second File MD5 Digest||
First File MD5 Digest||" ] || fail "at rest the boxes read: $(boxes)"
! grep -q -e '^shown: .*Match!' <<<"$seen" || fail "a verdict shows at rest"

# The first box has the focus; the keys go round the boxes in their order.
xdotool windowfocus --sync "$window"
[ "$(focused)" = "First File" ] || fail "at rest the focus is on: $(focused)"
for step in "Tab|Second File" "Tab|Second File MD5 Digest" "Tab|First File MD5 Digest" \
  "Tab|First File" "shift+Tab|First File MD5 Digest" "shift+Tab|Second File MD5 Digest" \
  "shift+Tab|Second File" "shift+Tab|First File"; do
  IFS='|' read -r key expected <<<"$step"
  xdotool key --window "$window" "$key"
  sleep 0.3
  [ "$(focused)" = "$expected" ] || fail "$key took the focus to '$(focused)', not '$expected'"
done
# What to do, for a user who points at it.
for hint in "Compare|432 98|Compare the two files (Ctrl+Return)" "Exit|432 219|Exit (Ctrl+Q)" \
  "the first box|200 40|Click here, or press Enter, to choose the first file and then the second. / Or drop one or two files on the window."; do
  IFS='|' read -r what place expected <<<"$hint"
  read -r x y <<<"$place"
  xdotool mousemove --window "$window" "$x" "$y"
  read_until '^tooltip: ' || fail "pointing at $what shows no tooltip"
  [ "$(sed -n 's/^tooltip: //p' <<<"$seen")" = "$expected" ] ||
    fail "pointing at $what shows: $(sed -n 's/^tooltip: //p' <<<"$seen")"
  xdotool mousemove --window "$window" 431 400
  sleep 1
done

# Enter in the first box opens the dialog for it; Esc closes the dialog.
xdotool key --window "$window" Return
dialog=$(wait_for_window '^Select  First File $' 30) || fail "Enter in the first box opened no dialog"
xdotool windowfocus --sync "$dialog" key Escape
deadline=$((SECONDS + 10))
while xdotool search --onlyvisible --name '^Select  First File $' >/dev/null 2>&1; do
  [ $SECONDS -lt $deadline ] || fail "Esc did not close the dialog"
  sleep 0.2
done

drop accepted "$files/colliding-1" "$files/colliding-2"
read_until '^shown: No Match!' || fail "no verdict after the drop of the colliding pair: $seen"
after_pair="First File||$(windows_path "$files/colliding-1")
Second File||$(windows_path "$files/colliding-2")
Second File MD5 Digest|$note|$digest
First File MD5 Digest|$note|$digest"
[ "$(boxes)" = "$after_pair" ] || fail "after the colliding pair the boxes read: $(boxes)"
[ "$(grep -c '^shown: No Match!$' <<<"$seen")" = 2 ] || fail "not two red verdicts: $seen"

# What the window refuses leaves it as it was.
for refused in "a folder|$files/folder $files/abc" "three files|$files/abc $files/abc $files/abc"; do
  IFS='|' read -r what paths <<<"$refused"
  read -r -a dropped <<<"$paths"
  drop refused "${dropped[@]}"
  sleep 2
  seen=$(read_window)
  [ "$(boxes)" = "$after_pair" ] || fail "the drop of $what changed the boxes: $(boxes)"
done

# A drop during a Compare is refused too; Esc ends the Compare.
drop accepted "$files/long-1" "$files/long-2"
read_until 'Reading' || fail "no progress after the drop of two long files: $seen"
drop refused "$files/colliding-1" "$files/colliding-2"
sleep 2
seen=$(read_window)
grep -q -F "First File||$(windows_path "$files/long-1")" <<<"$seen" ||
  fail "a drop during a Compare changed the paths: $(boxes)"
xdotool key --window "$window" Escape

# A file another program holds open for writing is not read: the error box
# says why, in Windows' words, and no verdict shows.
printf 'being written' >"$files/held"
mkfifo "$work/hold-input"
"$runner" "$holder" "$(windows_path "$files/held")" <"$work/hold-input" >"$work/hold.out" 2>&1 &
holder_pid=$!
exec 7>"$work/hold-input"
deadline=$((SECONDS + 60))
until grep -q '^held' "$work/hold.out" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the file was not held: $(cat "$work/hold.out")"
  sleep 0.2
done
drop accepted "$files/held" "$files/abc"
read_until '^box: ' || fail "no error box for a file held for writing: $seen"
box=$(sed -n 's/^box: //p' <<<"$seen")
[ "${box%%|*}" = Velisto ] || fail "the error box is captioned '${box%%|*}'"
grep -q -F "$(windows_path "$files/held")" <<<"$box" || fail "the error box does not name the file: $box"
words=$(sed -n 's/^held|//p' "$work/hold.out" | tr -d '\r')
if [ -z "$words" ] || ! grep -q -F "$words" <<<"$box"; then
  fail "the error box does not say why in Windows' words ('$words'): $box"
fi
grep -q -e '^shown: .*Match!' <<<"$seen" && fail "a verdict shows beside the error"
for shown in $(xdotool search --onlyvisible --name '^Velisto$'); do
  [ "$shown" = "$window" ] || xdotool windowfocus --sync "$shown" key Return
done
exec 7>&-
wait "$holder_pid" || true
deadline=$((SECONDS + 10))
until seen=$(read_window) && ! grep -q '^box: ' <<<"$seen"; do
  [ $SECONDS -lt $deadline ] || fail "Return did not close the error box"
  sleep 0.5
done

xdotool key --window "$window" ctrl+q
wait_for_app_exit 30 || fail "Ctrl+Q did not end the program"
[ "$app_status" = 0 ] || fail "the program ended with status $app_status"
echo "PASS"
