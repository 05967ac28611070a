# shellcheck shell=bash disable=SC2154,SC2034 # variables the calling script sets or reads
# GNOME's compositor (mutter) nested in the test's Xvfb, with its XWayland
# and GNOME's settings daemon for X programs (gsd-xsettings), which
# publishes the desktop's scale to them (Xft.dpi) as on a GNOME desktop.
# Sourced after window-driving.sh by a script that called
# make_scratch_folder and start_xvfb; end_gnome_session goes into its EXIT
# trap before end_x_session.

mutter_pid=""
xwayland_pid=""
xsettings_pid=""
published_dpi=""
# The X screen's size, in the pixels X programs place by.
x_screen_w=""
x_screen_h=""
# What mutter shows of that screen in the Xvfb: its size there.
view_w=""
view_h=""

# Prints why the GNOME session cannot run here, if it cannot.
gnome_session_missing() {
  local tool
  for tool in mutter /usr/libexec/gsd-xsettings; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; return 0; }
  done
  # mutter 49 dropped the nested mode, which draws its monitor in a window of
  # the X server it was started on (the Xvfb, where it is shot from); what
  # took its place (--devkit) shows the monitor through PipeWire in a viewer
  # of its own.
  mutter --help 2>&1 | grep -q -- '--nested' || {
    echo "$(mutter --version | head -n1) has no nested mode (--nested), which these tests use to" \
      "see mutter's monitor in the Xvfb; its replacement, --devkit with PipeWire, is not driven here"
    return 0
  }
  return 1
}

# Prints why a fractional scale with XWayland's own scaling cannot be set up
# here, if it cannot: mutter before 47 has no such feature.
native_scaling_missing() {
  grep -qs xwayland-native-scaling /usr/share/glib-2.0/schemas/org.gnome.mutter.gschema.xml ||
    echo "$(mutter --version | head -n1) has no xwayland-native-scaling"
}

# Starts mutter on the Xvfb (DISPLAY), one dummy monitor of the Xvfb's size
# at the given scale, and GNOME's settings daemon on its XWayland; then
# points DISPLAY and XAUTHORITY at that XWayland and keeps the Xvfb's display
# in outer_display, where mutter draws what it shows. Returns 77, with the
# reason in mutter_failure, when mutter does not start. A fractional scale
# is set up as a user turns it on: with mutter's experimental
# scale-monitor-framebuffer and xwayland-native-scaling, read from a settings
# file of the test's own (no settings tool or daemon needed).
start_gnome_session() {
  local scale=$1 size=$2 log=$3
  start_private_session
  outer_display=$DISPLAY
  local settings=()
  view_w=${size%x*} view_h=${size#*x}
  if [[ "$scale" == *.* ]]; then
    local config="$work/session/config"
    mkdir -p "$config/glib-2.0/settings"
    printf '%s\n' '[org/gnome/mutter]' \
      "experimental-features=['scale-monitor-framebuffer', 'xwayland-native-scaling']" \
      >"$config/glib-2.0/settings/keyfile"
    settings=(GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$config")
    # Nested, mutter then shows the monitor at its logical size.
    read -r view_w view_h < <(awk -v w="$view_w" -v h="$view_h" -v s="$scale" \
      'BEGIN { printf "%d %d\n", w / s + 0.5, h / s + 0.5 }')
  fi
  env "${settings[@]}" MUTTER_DEBUG_DUMMY_MODE_SPECS="$size" MUTTER_DEBUG_DUMMY_MONITOR_SCALES="$scale" \
    MUTTER_DEBUG_NUM_DUMMY_MONITORS=1 \
    mutter --wayland --nested --wayland-display="velisto-test-$$" </dev/null >"$log" 2>&1 &
  mutter_pid=$!
  local deadline=$((SECONDS + 60)) x_display="" authority=""
  until [ -n "$x_display" ] && [ -n "$authority" ] &&
    DISPLAY=$x_display XAUTHORITY=$authority xdpyinfo >/dev/null 2>&1; do
    if ! kill -0 "$mutter_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
      mutter_failure="mutter did not start: $(tail -n 3 "$log" | tr '\n' ' ')"
      return 77
    fi
    sleep 0.2
    x_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -n1)
    authority=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
  done
  xwayland_pid=$(pgrep -P "$mutter_pid" -x Xwayland | head -n1 || true)
  DISPLAY=$x_display XAUTHORITY=$authority
  export DISPLAY XAUTHORITY
  read -r x_screen_w x_screen_h < <(xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }')
  env "${settings[@]}" /usr/libexec/gsd-xsettings </dev/null >"$log.xsettings" 2>&1 &
  xsettings_pid=$!
  # The daemon has taken over once it publishes the dots per inch, which
  # need not be 96 x scale: GNOME 48 publishes 96 at 150% (and enlarges the
  # X windows' picture), or 192 with XWayland's own scaling. The caller
  # judges the figure, kept in published_dpi.
  deadline=$((SECONDS + 30))
  until published_dpi=$(xrdb -query 2>/dev/null | awk '$1 == "Xft.dpi:" { print $2; found = 1 }
                                                     END { exit !found }'); do
    kill -0 "$xsettings_pid" 2>/dev/null || fail "gsd-xsettings ended; see $log.xsettings"
    [ $SECONDS -lt $deadline ] || fail "gsd-xsettings published no Xft.dpi in 30 s; see $log.xsettings"
    sleep 0.2
  done
}

end_gnome_session() {
  [ -z "$xsettings_pid" ] || stop_process "$xsettings_pid"
  [ -z "$mutter_pid" ] || stop_process "$mutter_pid"
  # mutter ends its XWayland as it ends, unless it had to be killed.
  [ -z "$xwayland_pid" ] || stop_process "$xwayland_pid"
  xsettings_pid="" mutter_pid="" xwayland_pid=""
}

# Saves what mutter shows, from the Xvfb it draws in (an XWayland without a
# root window of its own has nothing to shoot), at the X screen's size, so
# that a place in it is where X programs see it. Where the two differ
# (fractional scales), each pixel is stretched unblended, its colour kept.
gnome_shot() {
  DISPLAY=$outer_display XAUTHORITY="" import -window root "$1"
  [ "${view_w}x${view_h}" = "${x_screen_w}x${x_screen_h}" ] ||
    convert "$1" -crop "${view_w}x${view_h}+0+0" +repage \
      -filter point -resize "${x_screen_w}x${x_screen_h}!" "$1"
}
