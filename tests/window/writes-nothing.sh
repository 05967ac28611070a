#!/usr/bin/env bash
# Velisto as a user meets it, in a session that lacks what libraries under
# Qt would otherwise make for themselves, or on a plain desktop: it picks two
# files through the dialog (on a desktop first looking into a folder of pipes
# with no writer and into /proc, which must not freeze the dialog), compares
# them and exits. It fails if anything in its home or in the session's
# temporary or font cache folders changed, if the program (or anything it
# started, traced with strace) opened a file for writing, or made, renamed
# or removed one, or if a process it started outlived it.
# Usage: writes-nothing.sh VELISTO ARTEFACT_DIR SESSION [USER]
# SESSION, what the session offers:
#   desktop-qt, desktop-gtk3  a D-Bus session and a runtime folder, an empty
#                             home; Qt's own theme or the GTK desktop theme
#   own-fonts                 the same, with fonts of one's own in the home
#                             that no font cache covers yet
#   stale-font-cache          a font configuration whose one font folder has
#                             no cache, and a cache folder the user may write
#                             (as a system cache out of date, whatever the
#                             state of this machine's)
#   no-bus                    no session bus, with dbus-launch at hand
#   no-runtime-folder         no XDG_RUNTIME_DIR
# With USER (run as root), the program runs as that ordinary user.
set -euo pipefail

session=$3
user=${4:-}
if [ -n "$user" ] && [ "$(id -u)" -ne 0 ]; then
  echo "running as $user needs root; skipped"
  exit 77
fi
# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"
start_xvfb "$work"
# The test's own home, runtime folder and bus; the program gets them below
# as the session offers them.
start_private_session

files="$work/files"
tmp="$work/tmp"         # the session's temporary folder
fonts="$work/fonts"     # the font configuration of stale-font-cache
mkdir -p "$files/pipes" "$tmp" "$fonts/folder" "$fonts/cache"
chmod 1777 "$tmp"
printf 'the same bytes\n' >"$files/first.txt"
printf 'the same bytes\n' >"$files/second.txt"
# A type guessed from a file's content would wait on these forever.
mkfifo "$files/pipes/pipe" "$files/pipes/pipe.txt"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# What the session lacks (env's -u, which come first) and what it sets.
session_lacks=(-u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_QPA_PLATFORMTHEME)
session_env=(TMPDIR="$tmp" QT_QPA_PLATFORM=xcb)
browse_first=yes
case $session in
  desktop-qt) ;;
  desktop-gtk3) session_env+=(QT_QPA_PLATFORMTHEME=gtk3) ;;
  own-fonts)
    mkdir -p "$HOME/.local/share/fonts"
    cp "$font" "$HOME/.local/share/fonts/MyOwnSans.ttf"
    browse_first=no ;;
  stale-font-cache)
    cp "$font" "$fonts/folder/"
    printf '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
      "$fonts/folder" "$fonts/cache" >"$fonts/fonts.conf"
    session_env+=(FONTCONFIG_FILE="$fonts/fonts.conf")
    browse_first=no ;;
  no-bus)
    command -v dbus-launch >/dev/null || fail "no dbus-launch: the session cannot show an autolaunched bus"
    session_lacks+=(-u DBUS_SESSION_BUS_ADDRESS)
    browse_first=no ;;
  no-runtime-folder)
    session_lacks+=(-u XDG_RUNTIME_DIR)
    browse_first=no ;;
  *) fail "no session called '$session'" ;;
esac

as_user=()
if [ -n "$user" ]; then
  # The user's own copy of the program, in a folder the user can reach, and
  # the session's folders the user's own.
  mkdir "$work/bin"
  cp "$program" "$work/bin/"
  program="$work/bin/$(basename "$program")"
  chmod -R a+rX "$work"
  chown -R "$user" "$HOME" "$XDG_RUNTIME_DIR" "$fonts/cache"
  chmod 700 "$XDG_RUNTIME_DIR"
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
fi

# What must be as it was when the program has ended.
watched=("$HOME" "$tmp" "$fonts/cache")
find "${watched[@]}" -mindepth 1 | sort >"$work/before.txt"

# LeakSanitizer cannot look at a process that strace is tracing.
env "${session_lacks[@]}" "${session_env[@]}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -ff -qq --status=successful -e trace=%file -o "$work/strace" \
  "${as_user[@]}" "$program" </dev/null >"$artefacts/velisto.log" 2>&1 &
app_pid=$!

wait_for_velisto_window
velisto_pid=$(pgrep -P "$app_pid" | head -n1)
[ -n "$velisto_pid" ] || fail "strace shows no velisto process"
if [ -n "$user" ]; then
  [ "$(ps -o user= -p "$velisto_pid")" = "$user" ] || fail "velisto does not run as $user"
  echo "velisto runs as $user"
fi

if [ "$browse_first" = yes ]; then
  # The folder of pipes is listed, and the dialog still answers Esc.
  click_in_window "$window" "${first_path_box[@]}"
  dialog=$(wait_for_window '^Select  First File $' 30) || fail "no dialog for the first file"
  [ -n "$dialog" ] || fail "no dialog for the first file"
  timeout 10 xdotool windowfocus --sync "$dialog"
  # /proc holds files that report no size and whose reads can wait for good.
  for folder in "$files/pipes/" /proc/; do
    timeout 10 xdotool key ctrl+a BackSpace
    timeout 20 xdotool type --delay 10 "$folder"
    timeout 10 xdotool key Return
    wait_for_settled_window "$dialog" "$work/dialog-listing.png" "the dialog listing $folder"
  done
  import -window root "$artefacts/dialog-proc.png"
  # The first Esc may only close the name box's list of completions.
  for _ in 1 2 3; do
    timeout 10 xdotool key Escape
    sleep 1
    file_dialog_open || break
  done
  wait_for_dialogs_closed
  echo "the dialog listed a folder of pipes and /proc, and closed on Esc"
fi

choose_and_compare "$window" "$files/first.txt" "$files/second.txt" "$green" \
  "$artefacts/velisto-match.png" "$artefacts/dialog"
# Fonts kept out of the caches are fonts all the same: the digest is drawn.
digest_text=$(convert "$artefacts/velisto-match.png" -crop 426x41+1+138 +repage \
  -colorspace gray -format '%[fx:minima]' info:)
awk -v d="$digest_text" 'BEGIN { exit !(d < 0.25) }' ||
  fail "no text in the first digest box; see $artefacts/velisto-match.png"

# Exit, and the program ends; strace ends only when every process it traces
# has, so what is left running shows here before strace's own end.
click_in_window "$window" "${exit_button[@]}"
deadline=$((SECONDS + 30))
while kill -0 "$velisto_pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "Exit did not end velisto"
  sleep 0.1
done
# A process it started may still be on its way out as velisto ends (a
# library's helper that ends once its connection to velisto closes). Each
# gets 10 s to end; one that has ended but was not reaped yet (a zombie,
# left to whichever process it fell to, which on some machines reaps late
# or never) has ended all the same. One still running then is named by its
# command line, or, if it shows none, by its name, state and parent, with
# the program strace saw it start.
still_running() {
  local log pid state
  for log in "$work"/strace.*; do
    pid=${log##*.}
    state=$(awk '$1 == "State:" { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ] || echo "$pid"
  done
}
describe_process() {
  local pid=$1 command ran
  command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null || true)
  [ -n "${command// /}" ] ||
    command=$(awk '/^(Name|State|PPid):/ { $1 = tolower($1); printf "%s ", $0 }' "/proc/$pid/status" 2>/dev/null ||
      true)
  # What it ran, as strace saw it: the last program it started, if any.
  ran=$(grep -o '^execve("[^"]*"' "$work/strace.$pid" | tail -n1 | sed 's/^execve(/ran /')
  echo "$pid ${command:-(gone while it was looked at)}${ran:+; $ran}"
}
deadline=$((SECONDS + 10))
mapfile -t left < <(still_running)
while [ ${#left[@]} -gt 0 ] && [ $SECONDS -lt $deadline ]; do
  sleep 0.1
  mapfile -t left < <(still_running)
done
if [ ${#left[@]} -gt 0 ]; then
  described=()
  for pid in "${left[@]}"; do
    described+=("$(describe_process "$pid")")
  done
  for pid in "${left[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  fail "processes velisto started outlived it by 10 s:
$(printf '%s\n' "${described[@]}")"
fi
echo "no process velisto started outlived it"
wait_for_app_exit 10 || fail "strace did not end with velisto"
[ "$app_status" = "0" ] || fail "velisto exited with status $app_status"

find "${watched[@]}" -mindepth 1 | sort >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt" >"$work/changed.txt"; then
  fail "velisto changed the home, the temporary or the font cache folder:
$(cat "$work/changed.txt")"
fi
echo "the home, the temporary and the font cache folder are as they were"

# One log a process, so that no call is split around another's.
cat "$work"/strace.* >"$work/strace.txt"
# Every call that made, changed or removed a file, and that succeeded; the
# devices, and the sockets and pipes that talk to the display and the bus,
# are not files kept anywhere.
awk '
  ($1 ~ /^(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|mknod|mknodat)\(/ ||
   ($1 ~ /^(open|openat|openat2)\(/ && /O_(WRONLY|RDWR|CREAT|TRUNC)/)) &&
  $0 !~ /"\/dev\// { print }' "$work/strace.txt" >"$work/writes.txt"
if [ -s "$work/writes.txt" ]; then
  cp "$work/strace.txt" "$artefacts/strace.txt"
  fail "velisto wrote to files:
$(cat "$work/writes.txt")"
fi
echo "no file was opened for writing, made, renamed or removed (strace)"
