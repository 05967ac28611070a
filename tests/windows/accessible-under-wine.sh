#!/usr/bin/env bash
# velisto.exe under Wine as a screen reader and a file manager meet it: each
# box is named after its group, through the accessible object another
# process reads (accessible-names.exe); two files dropped from X are
# compared at once, the verdict shows and two equal MD5s of other bytes
# carry the note as their description; a folder, three files, or a drop
# during a Compare change nothing; Ctrl+Q ends the program.
#   accessible-under-wine.sh VELISTO_EXE RUNNER READER_EXE XDND_SOURCE
set -euo pipefail
program=$1
runner=$2
reader=$3
xdnd_source=$4
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "no $tool here"; exit 77; }
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "no python3-xlib here"; exit 77; }

# shellcheck source=../window/x-session.sh
source "$(dirname "$0")/../window/x-session.sh"
work=$(mktemp -d)
xvfb_pid=""
app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

start_xvfb "$work"
export VELISTO_WINE_PREFIX=$work/prefix HOME=$work/home
mkdir -p "$HOME"

"$runner" "$program" >"$work/velisto.log" 2>&1 &
app=$!
window=$(timeout 120 xdotool search --sync --name '^Velisto$' | head -1) ||
  { echo "no window titled Velisto"; exit 1; }

# What the reader says, without what Wine itself prints on the way.
read_window() {
  "$runner" "$reader" 2>/dev/null | tr -d '\r' | grep -v -e '^XGetInputFocus' -e 'wine32' || true
}
# Asks again until Pattern shows, for half a minute at most.
read_until() {
  local pattern=$1 tries=0
  while [ "$tries" -lt 30 ]; do
    seen=$(read_window)
    grep -q -e "$pattern" <<<"$seen" && return 0
    sleep 1
    tries=$((tries + 1))
  done
  return 1
}
drop() {
  timeout 60 /usr/bin/python3 "$xdnd_source" "$window" 600 300 "$@" >/dev/null ||
    fail "the drop of $* was not answered as XDND asks"
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

from_hex() {
  local hex=$1 escaped="" at
  for ((at = 0; at < ${#hex}; at += 2)); do escaped+="\\x${hex:at:2}"; done
  printf '%b' "$escaped"
}
# Wang and Yu's pair of 2004: 128 bytes each, six of them different, one MD5.
from_hex d131dd02c5e6eec4693d9a0698aff95c2fcab58712467eab4004583eb8fb7f8955ad340609f4b30283e488832571415a085125e8f7cdc99fd91dbdf280373c5bd8823e3156348f5bae6dacd436c919c6dd53e2b487da03fd02396306d248cda0e99f33420f577ee8ce54b67080a80d1ec69821bcb6a8839396f9652b6ff72a70 >"$work/colliding-1"
from_hex d131dd02c5e6eec4693d9a0698aff95c2fcab50712467eab4004583eb8fb7f8955ad340609f4b30283e4888325f1415a085125e8f7cdc99fd91dbd7280373c5bd8823e3156348f5bae6dacd436c919c6dd53e23487da03fd02396306d248cda0e99f33420f577ee8ce54b67080280d1ec69821bcb6a8839396f965ab6ff72a70 >"$work/colliding-2"
digest=79054025255FB1A26E4BC422AEF54EB4
note="Same MD5, but the bytes differ"
printf 'abc' >"$work/abc"
mkdir "$work/folder"

read_until 'First File' || fail "no box is named"
expected="First File||
Second File||
Second File MD5 Digest||
First File MD5 Digest||"
[ "$(grep -v '^shown:' <<<"$seen")" = "$expected" ] ||
  fail "at rest the boxes read: $(grep -v '^shown:' <<<"$seen")"
grep -q -e '^shown: .*Match!' <<<"$seen" && fail "a verdict shows at rest"

drop "$work/colliding-1" "$work/colliding-2"
read_until '^shown: No Match!' || fail "no verdict after the drop of the colliding pair: $seen"
after_pair="First File||$(windows_path "$work/colliding-1")
Second File||$(windows_path "$work/colliding-2")
Second File MD5 Digest|$note|$digest
First File MD5 Digest|$note|$digest"
[ "$(grep -v '^shown:' <<<"$seen")" = "$after_pair" ] ||
  fail "after the colliding pair the boxes read: $(grep -v '^shown:' <<<"$seen")"
[ "$(grep -c '^shown: No Match!$' <<<"$seen")" = 2 ] || fail "not two red verdicts: $seen"

# What the window refuses leaves it as it was.
for refused in "folder|$work/folder $work/abc" "three files|$work/abc $work/abc $work/abc"; do
  IFS='|' read -r what paths <<<"$refused"
  read -r -a files <<<"$paths"
  drop "${files[@]}"
  sleep 2
  seen=$(read_window)
  [ "$(grep -v '^shown:' <<<"$seen")" = "$after_pair" ] || fail "a drop of a $what changed the boxes"
done

xdotool key --window "$window" ctrl+q
for _ in $(seq 1 30); do
  kill -0 "$app" 2>/dev/null || break
  sleep 1
done
if kill -0 "$app" 2>/dev/null; then
  fail "Ctrl+Q did not end the program"
else
  app=""
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS"
