# shellcheck shell=bash disable=SC2154,SC2034 # variables the calling script sets or reads
# A Wayland session of the test's own: weston on its headless backend, its
# pixels kept in memory so they can be shot, with XWayland for X clients.
# Sourced after window-driving.sh by a script that called
# make_scratch_folder; end_wayland_session goes into its EXIT trap.

weston_pid=""

# Starts weston with a socket of its own in the test's runtime folder, and
# sets WAYLAND_SOCKET_NAME and XWAYLAND_DISPLAY (the X display XWayland
# serves, started on the first X client).
start_wayland_session() {
  # The test's own home, bus and runtime folder, the socket's place.
  start_private_session
  WAYLAND_SOCKET_NAME="velisto-test-$$"
  # No animations: a screenshot shows each window as it stands.
  printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
    >"$work/weston.ini"
  weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman --debug --xwayland \
    --width=1280 --height=800 --idle-time=0 --socket="$WAYLAND_SOCKET_NAME" \
    --log="$work/weston.log" </dev/null >/dev/null 2>&1 &
  weston_pid=$!
  local deadline=$((SECONDS + 30))
  until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME" ] &&
    XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log") &&
    [ -n "$XWAYLAND_DISPLAY" ]; do
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    [ $SECONDS -lt $deadline ] || { cat "$work/weston.log" >&2; fail "weston did not start in time"; }
    sleep 0.1
  done
}

end_wayland_session() {
  [ -z "$weston_pid" ] || stop_process "$weston_pid"
  weston_pid=""
}

# Saves what the compositor shows to the given file.
wayland_shot() {
  local out=$1 shot
  (cd "$work" && rm -f wayland-screenshot-*.png &&
    WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" timeout 20 weston-screenshooter >/dev/null 2>&1)
  shot=$(find "$work" -maxdepth 1 -name "wayland-screenshot-*.png" | head -n1)
  [ -n "$shot" ] || fail "weston took no screenshot"
  mv "$shot" "$out"
}

# Starts the program as a desktop in a Wayland session would, with the given
# NAME=VALUE settings on top (DISPLAY among them, or not), and logs the
# Wayland requests it makes (WAYLAND_DEBUG) to the given file.
start_app_in_wayland_session() {
  local program=$1 log=$2
  shift 2
  env -u DISPLAY -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" WAYLAND_DEBUG=client \
    "$@" "$program" </dev/null >"$log" 2>&1 &
  app_pid=$!
}
