#!/usr/bin/env bash
# Velisto as a user meets it on a desktop, with a home of its own that starts
# empty: it picks two files through the dialog (first looking into a folder
# that holds pipes with no writer and into /proc, which must not freeze the
# dialog), compares
# them and exits. It fails if anything appeared in that home, or if the
# program opened any file for writing, or made, renamed or removed one.
# Usage (inside a D-Bus session, as a desktop has one):
#   dbus-run-session -- writes-nothing.sh VELISTO ARTEFACT_DIR [PLATFORM_THEME [USER]]
# With USER (run as root), the program runs as that ordinary user.
set -euo pipefail

program=$1
artefacts=$2
theme=${3:-}
user=${4:-}
if [ -n "$user" ] && [ "$(id -u)" -ne 0 ]; then
  echo "running as $user needs root; skipped"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window-driving.sh
source "$here/window-driving.sh"
make_scratch_folder

home="$work/home"
runtime="$work/runtime"
files="$work/files"
mkdir -p "$home" "$files/pipes"
mkdir -m 700 "$runtime"
printf 'the same bytes\n' >"$files/first.txt"
printf 'the same bytes\n' >"$files/second.txt"
# A type guessed from a file's content would wait on these forever.
mkfifo "$files/pipes/pipe" "$files/pipes/pipe.txt"

start_xvfb "$work"

as_user=()
if [ -n "$user" ]; then
  # The user's own copy of the program, in a folder the user can reach, and
  # a home and runtime folder of the user's own.
  mkdir "$work/bin"
  cp "$program" "$work/bin/"
  program="$work/bin/$(basename "$program")"
  chmod -R a+rX "$work"
  chown -R "$user" "$home" "$runtime"
  as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
fi

theme_setting=(-u QT_QPA_PLATFORMTHEME)
[ -z "$theme" ] || theme_setting=("QT_QPA_PLATFORMTHEME=$theme")
# LeakSanitizer cannot look at a process that strace is tracing.
env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION "${theme_setting[@]}" \
  HOME="$home" XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home" XDG_CACHE_HOME="$home" \
  XDG_STATE_HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -ff -qq --status=successful -e trace=%file -o "$work/strace" \
  "${as_user[@]}" "$program" </dev/null >"$artefacts/velisto.log" 2>&1 &
app_pid=$!

wait_for_velisto_window
if [ -n "$user" ]; then
  pgrep -u "$user" -x velisto >/dev/null || fail "velisto does not run as $user"
  echo "velisto runs as $user"
fi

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
  sleep 2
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

click_in_window "$window" "${first_path_box[@]}"
answer_dialog '^Select  First File $' "$files/first.txt" "$artefacts/dialog-first.png"
answer_dialog '^Select  Second File$' "$files/second.txt" "$artefacts/dialog-second.png"
wait_for_dialogs_closed
click_compare_when_ready "$window"
wait_for_verdict "$window" "$green" "$artefacts/velisto-match.png"
click_exit "$window"

written=$(find "$home" -mindepth 1)
[ -z "$written" ] || fail "velisto left files in its empty home:
$written"
echo "the home is still empty"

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
