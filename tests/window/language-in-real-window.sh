#!/usr/bin/env bash
# The window in a real X window at 96 dpi under C.UTF-8, German and Arabic:
# what Qt draws speaks the language, the window does not change by a pixel,
# not even where Qt turns a right-to-left language's layout around. The
# file dialog's German and Arabic screens stay beside the window's to be
# looked at.
# Usage: language-in-real-window.sh VELISTO ARTEFACT_DIR
set -euo pipefail

# shellcheck source=window-driving.sh
source "$(dirname "$0")/window-driving.sh"
open_window_test "$@"

start_xvfb "$work" 1280x1024 96

for locale in C.UTF-8 de_DE.UTF-8 ar_EG.UTF-8; do
  # Qt reads the language from the environment; LANGUAGE and LC_ALL would
  # come before LANG.
  start_app "$program" "$artefacts/velisto-$locale.log" \
    LANG="$locale" LANGUAGE= LC_ALL= LC_MESSAGES=
  wait_for_velisto_window
  shot="$artefacts/velisto-$locale.png"
  window_shot "$window" "$shot"
  if [ "$locale" != C.UTF-8 ]; then
    differing=$(changed_pixels "$artefacts/velisto-C.UTF-8.png" "$shot") ||
      fail "the shots under C.UTF-8 and $locale could not be compared"
    [ "$differing" = 0 ] ||
      fail "under $locale $differing pixels of the window differ from C.UTF-8; see $shot"
    echo "under $locale the window is as under C.UTF-8, to the pixel"

    click_in_window "$window" "${first_path_box[@]}"
    dialog=$(wait_for_window '^Select  First File $' 30) || fail "under $locale no file dialog"
    # The dialog lists its folder once it is shown.
    wait_for_settled_window "$dialog" "$artefacts/dialog-$locale.png" "under $locale the file dialog"
    timeout 10 xdotool windowfocus --sync "$dialog"
    timeout 10 xdotool key Escape
    wait_for_dialogs_closed
    echo "under $locale the file dialog is in $artefacts/dialog-$locale.png"
  fi
  click_exit "$window"
done
