# shellcheck shell=bash
# Mounting the tests' FUSE file system of misbehaving files
# (TroubledFileSystem.cpp) from a test script. Sourced; the script defines
# skip and fail (each says why and exits, 77 for a skip), which these call.

# Skips the test where the daemon was not built (PROGRAM is then "none") or
# the machine has no FUSE device.
require_troubled_fs() { # program
  [ "$1" != none ] || skip "the FUSE daemon was not built (a cross build, or no libfuse3)"
  [ -c /dev/fuse ] || skip "this machine has no /dev/fuse"
}

# Whether a FUSE file system is mounted at the folder.
troubled_fs_mounted() { # folder
  [ "$(stat -f -c %t "$1" 2>/dev/null)" = 65735546 ]
}

# Starts the daemon in the background on the folder, with its messages in
# LOG and any further FUSE options, and waits for the mount: it skips the
# test where mounting fails here, and fails it where the mount has not come
# after 10 s. Sets daemon to the daemon's process, which the script ends.
# The daemon ends with the script in any case (it asks for a signal when its
# parent goes), and auto_unmount takes the mount with it.
mount_troubled_fs() { # program folder log [fuse option...]
  local program=$1 folder=$2 log=$3
  shift 3
  "$program" "$folder" -f -o auto_unmount "$@" 2>"$log" &
  daemon=$!
  for _ in $(seq 100); do
    troubled_fs_mounted "$folder" && return 0
    kill -0 "$daemon" 2>/dev/null || skip "mounting a FUSE file system fails here: $(cat "$log")"
    sleep 0.1
  done
  fail "the FUSE file system is not mounted after 10 s"
}
