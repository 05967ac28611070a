#!/usr/bin/env bash
# velisto.exe under Wine, in a fresh Wine prefix and home of its own, writes
# nothing: two files chosen through both dialogs, a Compare and "Exit" leave
# the registry (HKCU, HKLM and the default user's), the prefix's files, the
# home and the chosen files' folder as they were, but for what Wine itself
# changes on any run of a program; no dialog's list of recent folders or
# files (ComDlg32, RecentDocs) among them. Nothing it started runs on after
# it. What the run changed, if anything, stays in ARTEFACT_DIR.
#   writes-nothing-under-wine.sh VELISTO_EXE RUNNER ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving-under-wine.sh
source "$(dirname "$0")/window-driving-under-wine.sh"
open_wine_test "$@"

files=$work/files
mkdir "$files"
printf 'the same bytes\n' >"$files/first.txt"
printf 'the same bytes\n' >"$files/second.txt"

# The registry as Wine keeps it (user.reg, system.reg, userdef.reg, written
# when the prefix's server ends), less what Wine changes on any run:
# - the time each key was last written, after its name and in its #time
#   line: Wine writes some keys again at each start, with the same values;
# - DriverDate and DriverDateData of the display adapter (the Display class
#   {4D36E968-...}, CurrentControlSet in Wine 8, ControlSet001 in Wine 10):
#   Wine's display driver registers the adapter anew, with the time of day,
#   whenever a program starts it.
registry_without_wine_noise() { # reg_file
  awk '
    /^\[/ { sub(/\] [0-9]+$/, "]"); key = tolower($0); dropping = 0; print; next }
    /^#time=/ { next }
    dropping { dropping = /\\$/; next }
    key ~ /^\[system\\\\(currentcontrolset|controlset001)\\\\control\\\\class\\\\\{4d36e968-e325-11ce-bfc1-08002be10318\}\\\\[0-9]+\]$/ &&
      /^"DriverDate(Data)?"=/ { dropping = /\\$/; next }
    { print }' "$1"
}

# Every file and folder under a folder: type, size, time of its last
# change and the target of a link; in the prefix, less what Wine changes on
# any run: the registry's files (their contents are compared above) and
# the times of dosdevices/ and its serial ports' links, which Wine makes
# anew at each start.
listing() { # folder in_prefix
  find "$1" -mindepth 1 -printf '%y %s %T@ %P -> %l\n' | sort -k4 |
    awk -v in_prefix="$2" '
      in_prefix && $4 ~ /^(user|system|userdef)\.reg$/ { next }
      in_prefix && $4 ~ /^dosdevices(\/com[0-9]+)?$/ { $3 = "-" }
      { print }'
}

snapshot() { # folder
  mkdir -p "$1"
  local reg
  for reg in user.reg system.reg userdef.reg; do
    registry_without_wine_noise "$prefix/$reg" >"$1/$reg"
  done
  listing "$prefix" 1 >"$1/prefix.txt"
  listing "$HOME" 0 >"$1/home.txt"
  listing "$files" 0 >"$1/files.txt"
}

# Succeeds when two snapshots agree; else leaves their differences in the
# file named and fails.
same_snapshots() { # before after differences
  local status=0 piece
  : >"$3"
  for piece in user.reg system.reg userdef.reg prefix.txt home.txt files.txt; do
    diff -u --label "before/$piece" --label "after/$piece" "$1/$piece" "$2/$piece" >>"$3" || status=1
  done
  return "$status"
}

start_xvfb "$work" 1280x1024 96
set_layout 96
# A program of Wine's own that starts its display and ends, writing nothing
# itself: the first run makes the prefix and writes what Wine writes once
# with a display; a second shows what Wine changes on any run, which must
# be all that the filters above leave out.
trivial=(rundll32.exe "user32.dll,GetDesktopWindow")
run_in_prefix "$work/trivial-1.log" "${trivial[@]}"
# A key that Windows has from the start and a fresh prefix lacks: Wine's
# open-file dialog makes it, empty, once it lists a folder that holds files
# (as it does for a program of a few lines that sets nothing on it).
run_in_prefix "$work/reg-add.log" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced' /f
snapshot "$work/start"
run_in_prefix "$work/trivial-2.log" "${trivial[@]}"
snapshot "$work/before"
same_snapshots "$work/start" "$work/before" "$artefacts/trivial-run-changes.diff" ||
  fail "Wine itself changed, on a run of ${trivial[*]}, what the filters here do not leave out:
$(head -n 60 "$artefacts/trivial-run-changes.diff")"
rm "$artefacts/trivial-run-changes.diff"

start_velisto "$artefacts/velisto.log"
wait_for_velisto_window
choose_files "$files/first.txt" "$files/second.txt" "$artefacts/dialog"
wait_for_shot 10 "$artefacts/velisto-chosen.png" "both paths in their boxes" path_boxes_written
click_in_window "$window" "${compare_button[@]}"
wait_for_shot 30 "$artefacts/velisto-match.png" "\"Match!\" for the files chosen" verdicts_are "$green"
click_exit
wait_for_wine_server 30
snapshot "$work/after"

recent=$(grep -i -E '^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\(ComDlg32|RecentDocs)' \
  "$work/after/user.reg" || true)
[ -z "$recent" ] || fail "the registry holds what a dialog or the shell keeps of recent use:
$recent"
same_snapshots "$work/before" "$work/after" "$artefacts/changes.diff" ||
  fail "velisto.exe's run changed:
$(head -n 80 "$artefacts/changes.diff")"
rm "$artefacts/changes.diff"
echo "two files chosen, compared and \"Exit\": nothing written, nothing left running"
