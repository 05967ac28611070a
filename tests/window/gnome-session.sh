# shellcheck shell=bash disable=SC2154,SC2034 # variables the calling script sets or reads
# GNOME's compositor (mutter) with its XWayland and GNOME's settings daemon
# for X programs (gsd-xsettings), which publishes the desktop's scale to
# them (Xft.dpi) as on a GNOME desktop. mutter runs nested in the test's
# Xvfb where it can (up to mutter 48), headless with a virtual monitor where
# it cannot (mutter 49 dropped the nested mode). Sourced after
# window-driving.sh by a script that called make_scratch_folder and
# start_xvfb; end_gnome_session goes into its EXIT trap before end_x_session.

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
# nested or headless
mutter_mode=""
# yes where mutter lays out its monitors in logical pixels, not physical ones
logical_layout=""

# Prints why the GNOME session cannot run here, if it cannot. Nested, mutter
# draws its monitor in a window of the X server it was started on (the
# Xvfb, where it is shot from). Headless, it has a virtual monitor that
# nothing shows, whose scale is set through mutter's display configuration
# on the session bus (busctl), and the picture is made of its X windows.
gnome_session_missing() {
  local tool
  for tool in mutter /usr/libexec/gsd-xsettings; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; return 0; }
  done
  case "$(mutter_mode_here)" in
    nested) ;;
    headless)
      command -v busctl >/dev/null ||
        echo "busctl is not installed: it sets the scale of headless mutter's monitor"
      ;;
    *)
      echo "$(mutter --version | head -n1) has neither a nested mode (--nested) nor a" \
        "headless one with a virtual monitor (--headless, --virtual-monitor)"
      ;;
  esac | grep . && return 0
  return 1
}

# nested where mutter has that mode, else headless where it has that.
mutter_mode_here() {
  local options
  options=$(mutter --help 2>&1)
  if grep -q -- '--nested' <<<"$options"; then
    echo nested
  elif grep -q -- '--virtual-monitor' <<<"$options" && grep -q -- '--headless' <<<"$options"; then
    echo headless
  fi
}

# Prints why a fractional scale with XWayland's own scaling cannot be set up
# here, if it cannot: mutter before 47 has no such feature.
native_scaling_missing() {
  grep -qs xwayland-native-scaling /usr/share/glib-2.0/schemas/org.gnome.mutter.gschema.xml ||
    echo "$(mutter --version | head -n1) has no xwayland-native-scaling"
}

# Starts mutter on the Xvfb (DISPLAY), one dummy monitor of the Xvfb's size
# at the given scale (nested, or headless with a virtual monitor of that
# size), and GNOME's settings daemon on its XWayland; then points DISPLAY and
# XAUTHORITY at that XWayland and keeps the Xvfb's display in outer_display,
# where nested mutter draws what it shows. Returns 77, with the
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
  mutter_mode=$(mutter_mode_here)
  local how=(--nested)
  if [ "$mutter_mode" = headless ]; then
    how=(--headless --virtual-monitor "$size")
    # Nothing shows the monitor: the picture is of the X screen itself.
    view_w="" view_h=""
  fi
  env "${settings[@]}" MUTTER_DEBUG_DUMMY_MODE_SPECS="$size" MUTTER_DEBUG_DUMMY_MONITOR_SCALES="$scale" \
    MUTTER_DEBUG_NUM_DUMMY_MONITORS=1 \
    mutter --wayland "${how[@]}" --wayland-display="velisto-test-$$" </dev/null >"$log" 2>&1 &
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
  # Nested, the layout is logical only with scale-monitor-framebuffer, which
  # is set above for a fractional scale.
  logical_layout=no
  [[ "$scale" != *.* ]] || logical_layout=yes
  [ "$mutter_mode" != headless ] || set_virtual_monitor_scale "$scale" "$size" "$x_display" "$authority"
  xwayland_pid=$(pgrep -P "$mutter_pid" -x Xwayland | head -n1 || true)
  DISPLAY=$x_display XAUTHORITY=$authority
  export DISPLAY XAUTHORITY
  read -r x_screen_w x_screen_h < <(x_screen_size)
  [ -n "$view_w" ] || view_w=$x_screen_w view_h=$x_screen_h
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

x_screen_size() {
  xdpyinfo | awk '/dimensions:/ { sub("x", " ", $2); print $2 }'
}

# Sets the scale of headless mutter's one monitor, of the given size, as
# GNOME's display settings do (a configuration that lasts for the session),
# and waits for XWayland's screen to take the size that scale gives it: the
# monitor's, or with XWayland's own scaling that times the scale rounded up
# over the scale.
set_virtual_monitor_scale() {
  local scale=$1 size=$2 x_display=$3 authority=$4
  local config=(busctl --address="$DBUS_SESSION_BUS_ADDRESS" call org.gnome.Mutter.DisplayConfig
    /org/gnome/Mutter/DisplayConfig org.gnome.Mutter.DisplayConfig)
  local state serial connector mode
  state=$("${config[@]}" GetCurrentState) || fail "mutter's display configuration did not answer"
  # ua((ssss)a(siiddada{sv})a{sv})...: the serial, then the first monitor's
  # connector and its first mode, the current one of a virtual monitor.
  read -r serial connector mode < <(awk '{ gsub(/"/, ""); print $2, $4, $9 }' <<<"$state")
  [ "$mode" = "${size}@${mode#*@}" ] ||
    fail "mutter's virtual monitor is not the $size one asked for: $(head -c 300 <<<"$state")"
  # method 1: for the session only; one logical monitor at 0,0, primary.
  "${config[@]}" ApplyMonitorsConfig 'uua(iiduba(ssa{sv}))a{sv}' \
    "$serial" 1 1 0 0 "$scale" 0 true 1 "$connector" "$mode" 0 0 >/dev/null ||
    fail "mutter did not take the scale $scale"
  # 1 logical, 2 physical; the configuration applied keeps the mode.
  logical_layout=no
  ! grep -q '"layout-mode" u 1' <<<"$state" || logical_layout=yes
  local want
  want=$(awk -v size="$size" -v s="$scale" 'BEGIN {
    split(size, d, "x"); x = int(s); if (x < s) x++
    if (x == s) print d[1] "x" d[2]; else printf "%dx%d\n", d[1] * x / s + 0.5, d[2] * x / s + 0.5 }')
  local deadline=$((SECONDS + 20)) seen=""
  until seen=$(DISPLAY=$x_display XAUTHORITY=$authority x_screen_size | tr ' ' x) &&
    [ "$seen" = "$want" ]; do
    [ $SECONDS -lt $deadline ] || fail "XWayland's screen is $seen at scale $scale, not $want"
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

# Saves what mutter shows at the X screen's size, so that a place in it is
# where X programs see it. Nested, that is shot from the Xvfb it draws in (an
# XWayland without a root window of its own has nothing to shoot); where the
# two sizes differ (fractional scales), each pixel is stretched unblended,
# its colour kept. Headless, nothing is drawn for the monitor but mutter's
# windows: each top-level window of XWayland (mutter's frame with its
# program's window in it) is laid where it stands, in mutter's stacking
# order, on black; the layers are kept in the session's folder, out of the
# folder the dialog lists.
gnome_shot() {
  if [ "$mutter_mode" = headless ]; then
    headless_shot "$1"
    return
  fi
  DISPLAY=$outer_display XAUTHORITY="" import -window root "$1"
  [ "${view_w}x${view_h}" = "${x_screen_w}x${x_screen_h}" ] ||
    convert "$1" -crop "${view_w}x${view_h}+0+0" +repage \
      -filter point -resize "${x_screen_w}x${x_screen_h}!" "$1"
}

headless_shot() {
  local out=$1 layers=() client top n=0 x y
  local root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  for client in $(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d '#' -f2); do
    top=$(top_level_of "$client" "$root") || continue
    xwininfo -id "$top" | grep -q 'Map State: IsViewable' || continue
    read -r x y < <(xwininfo -id "$top" |
      awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
    n=$((n + 1))
    import -window "$top" "$work/session/layer-$n.png" 2>/dev/null || continue
    layers+=("$work/session/layer-$n.png" -geometry "+$x+$y" -composite)
  done
  convert -size "${x_screen_w}x${x_screen_h}" xc:black "${layers[@]}" "$out"
  rm -f "$work"/session/layer-*.png
}

# The window whose parent is the root that holds the given one.
top_level_of() {
  local window=$1 root=$2 parent
  while parent=$(xwininfo -children -id "$window" 2>/dev/null |
    awk '/Parent window id:/ { print $4 }') && [ -n "$parent" ]; do
    [ "$((parent))" != "$((root))" ] || { echo "$window"; return 0; }
    window=$parent
  done
  return 1
}
