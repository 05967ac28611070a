#!/bin/sh
# Runs a Windows program under Wine, in a Wine prefix of the build's own
# (build-windows/wine-prefix unless VELISTO_WINE_PREFIX says otherwise),
# never the user's; made at its first use. Wine's own messages are kept
# quiet, so that the program's output is what a test reads.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
prefix=${VELISTO_WINE_PREFIX:-$here/build-windows/wine-prefix}
WINEPREFIX=$prefix
WINEDEBUG=${WINEDEBUG:--all}
# No window of Wine's own (its first-run dialogs, crash reports) and no
# menu entries or file associations written into the user's desktop.
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
WINEARCH=win64
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH
# The prefix is used only once it is whole: the mark is set last, by the one
# maker (tests run side by side share the prefix), after Wine's server has
# ended, so that no program starts in a prefix still being made or updated.
if [ ! -f "$prefix/.made" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    if [ ! -f "$prefix/.made" ]; then
      wineboot --init >/dev/null 2>&1 || true
      wineserver -w 2>/dev/null || true
      touch "$prefix/.made"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
