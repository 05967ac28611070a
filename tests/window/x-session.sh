# shellcheck shell=bash disable=SC2034,SC2154 # variables the calling script reads or sets
# Shell functions shared by the tests that drive Velisto in a real X window:
# an Xvfb server of their own, the program started in it, and bounded waits.
# Sourced, through window-driving.sh, by a script that runs with
# `set -euo pipefail` and opens with open_window_test (or calls
# make_scratch_folder), whose EXIT trap ends the session.

xvfb_pid=""
app_pid=""
bus_pid=""

# Makes the scratch folder (work) and the folder whose files stay after the
# test (artefacts, already set); on exit the program and the X server end
# and the scratch folder goes.
make_scratch_folder() {
  work=$(mktemp -d)
  trap 'end_x_session; rm -rf "$work"' EXIT
  mkdir -p "$artefacts"
}

# Starts Xvfb on a display number the server picks itself (-displayfd), so
# tests running side by side never fight over one, and exports DISPLAY.
# Optional: the screen's size and its dots per inch. -noreset: a server
# resets when its last client leaves (here the check that it is up), and a
# program connecting just then would be refused; it would also forget what
# was set on it (Xft.dpi).
start_xvfb() {
  local workdir=$1 screen=${2:-1280x1024} dpi=${3:-96}
  local display_file="$workdir/display"
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi "$dpi" -nolisten tcp -noreset \
    3>"$display_file" >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + 20))
  until [ -s "$display_file" ] && xdpyinfo -display ":$(head -n1 "$display_file")" >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb did not start:" >&2
      cat "$workdir/xvfb.log" >&2
      return 1
    fi
    sleep 0.1
  done
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY
  # What a desktop set to another scale publishes for its programs.
  if [ "$dpi" != 96 ]; then
    printf 'Xft.dpi:\t%s\n' "$dpi" | xrdb -nocpp -merge
  fi
}

# Gives what the test starts a session of its own, as a desktop gives its
# programs one, so that nothing lands in the developer's home or /tmp: a home
# and a runtime folder inside the scratch folder (no XDG_*_HOME of the
# developer's), and a D-Bus session bus whose services (the accessibility
# bus, dconf) start with them. Exported, so that what the test runs beside
# the program (a screen reader's client) shares them. Once per test.
start_private_session() {
  [ -z "$bus_pid" ] || return 0
  local session="$work/session"
  mkdir -p "$session/home"
  mkdir -m 700 "$session/runtime"
  export HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime"
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
  local address_file="$session/bus-address" pid_file="$session/bus-pid"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 \
    3>"$address_file" 4>"$pid_file" </dev/null >/dev/null 2>&1 ||
    { echo "the test's D-Bus session did not start" >&2; return 1; }
  bus_pid=$(head -n1 "$pid_file")
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$address_file")
  export DBUS_SESSION_BUS_ADDRESS
}

# Starts the program the way a user's launcher would: no arguments, on the
# X11 platform, with no desktop's theme asked to supply its own file dialog,
# in the test's own session (start_private_session).
# Any NAME=VALUE after the log are set for it too, a theme among them.
# In a sanitizer build, leaks of the system libraries under Qt are not ours.
start_app() {
  local program=$1 log=$2
  shift 2
  local suppressions
  suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan-suppressions.txt"
  start_private_session
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_QPA_PLATFORMTHEME \
    QT_QPA_PLATFORM=xcb LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$@" "$program" </dev/null >"$log" 2>&1 &
  app_pid=$!
}

# Prints the id of the one visible window whose title matches the regular
# expression, waiting at most the given seconds for it to appear. A window
# that goes while xdotool looks at it makes that search fail; the next one
# goes on. The window is the program's own, not a frame another program
# draws around it: since mutter 44, mutter-x11-frames draws an X window's
# title bar in a window of its own that bears the same title and holds the
# program's window.
wait_for_window() {
  local title_regex=$1 seconds=$2 found window
  local deadline=$((SECONDS + seconds))
  # shellcheck disable=SC2086 # one id a word
  until found=$(timeout 10 xdotool search --onlyvisible --name "$title_regex" 2>/dev/null) &&
    window=$(innermost_window $found); do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
  echo "$window"
}

# Of the given windows (decimal ids), prints the first that holds none of
# the others; fails if there is none.
innermost_window() {
  local id other tree
  for id in "$@"; do
    tree=$(xwininfo -tree -id "$id" 2>/dev/null) || continue
    for other in "$@"; do
      [ "$other" = "$id" ] || ! grep -q "^ *$(printf '0x%x' "$other") " <<<"$tree" || continue 2
    done
    echo "$id"
    return 0
  done
  return 1
}

# Waits at most the given seconds for the program to end and sets app_status
# to its exit status; fails if it is still running. Not for a subshell: only
# this shell can collect its child's status.
wait_for_app_exit() {
  local seconds=$1
  local deadline=$((SECONDS + seconds))
  while kill -0 "$app_pid" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      echo "velisto is still running after $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
  app_status=0
  wait "$app_pid" || app_status=$?
  app_pid=""
}

# Clicks at a position relative to a window's top left corner. The server
# delivers the move before the click, so there is nothing to wait for (and
# xdotool's --sync would wait forever when the pointer is already there).
click_in_window() {
  local window=$1 x=$2 y=$3
  timeout 10 xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Succeeds while the process has a thread that has not ended: a process
# whose main thread has ended is not over, nor can it be waited for, while
# another of its threads is held in the kernel.
process_held() {
  local task state
  for task in /proc/"$1"/task/*; do
    state=$(awk '{ print $3 }' "$task/stat" 2>/dev/null) || continue
    [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ] || return 0
  done
  return 1
}

# Each thread of a process, its state and where in the kernel it waits.
thread_states() {
  local task state
  for task in /proc/"$1"/task/*; do
    state=$(awk '{ print $3 }' "$task/stat" 2>/dev/null) || continue
    echo -n " thread ${task##*/} ${state:-?} in $(cat "$task/wchan" 2>/dev/null || echo '?');"
  done
}

# Ends a process started here: politely, then for sure after five seconds.
# One that SIGKILL does not end within five seconds more is held in the
# kernel (a read its file system does not let go): that is said, and it is
# not waited for, which would never end; whoever holds that file system
# must let it go.
stop_process() {
  local pid=$1
  local deadline=$((SECONDS + 5))
  kill "$pid" 2>/dev/null || return 0
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  deadline=$((SECONDS + 5))
  while process_held "$pid"; do
    if [ $SECONDS -ge $deadline ]; then
      echo "process $pid did not end on SIGKILL:$(thread_states "$pid")" >&2
      return 0
    fi
    sleep 0.1
  done
  wait "$pid" 2>/dev/null || true
}

end_x_session() {
  [ -z "$app_pid" ] || stop_process "$app_pid"
  [ -z "$xvfb_pid" ] || stop_process "$xvfb_pid"
  # The bus's services end with it.
  [ -z "$bus_pid" ] || stop_process "$bus_pid"
}
