#!/usr/bin/env bash
# digest-file on a FUSE file system whose files misbehave: every read of a file
# interrupted again and again, and every open, ends promptly with the system's
# message instead of being tried for ever, while an open or a read interrupted
# once is tried again and goes on; a failing read gives its error, at the
# start of a file or megabytes in; short reads are gathered into md5sum's
# digest; a file that holds less than its size says it shrank. Skips, saying
# why, where FUSE cannot be mounted.
#
#   digest-file-on-troubled-fs.sh DIGEST_FILE TROUBLED_FS
# TROUBLED_FS is the FUSE daemon's program, or "none" where it was not built.
set -euo pipefail

skip() {
  echo "SKIP: $*"
  exit 77
}

# As in every test script: says why, and the test ends failed.
fail() {
  echo "FAIL: $*"
  exit 1
}

# shellcheck source=../support/troubled-fs.sh
source "$(dirname "$0")/../support/troubled-fs.sh"

digest_file=$(realpath "$1")
troubled_fs=$2
require_troubled_fs "$troubled_fs"

work=$(mktemp -d)
mnt=$work/mnt
mkdir "$mnt"
daemon=
is_mounted() { troubled_fs_mounted "$mnt"; }
# On every way out: the mount undone, the daemon ended and waited for.
# shellcheck disable=SC2317 # run by the EXIT trap
clean_up() {
  if is_mounted; then
    fusermount3 -u "$mnt" 2>/dev/null || umount "$mnt" 2>/dev/null || umount -l "$mnt" || true
  fi
  if [ -n "$daemon" ]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  rmdir "$mnt" 2>/dev/null || true
  rm -rf "$work"
}
trap clean_up EXIT

# One call at a time: the interrupted-once file fails every other call.
mount_troubled_fs "$troubled_fs" "$mnt" "$work/daemon.log" -s

# Runs digest-file on one file; a run that has not ended after 20 s never would.
run() { # name
  status=0
  timeout 20 "$digest_file" "$mnt/$1" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -ne 124 ] || fail "$1: digest-file was still running after 20 s"
}

expect_error() { # name message
  run "$1"
  local expected="digest-file: $2"
  [ "$status" -eq 1 ] || fail "$1: exit status $status, not 1"
  [ ! -s "$work/out" ] || fail "$1: printed a digest: $(cat "$work/out")"
  [ "$(cat "$work/err")" = "$expected" ] ||
    fail "$1: the error is [$(cat "$work/err")], not [$expected]"
}

expect_error interrupted-read "Cannot read file \"$mnt/interrupted-read\". Interrupted system call"
expect_error interrupted-open "Cannot open file \"$mnt/interrupted-open\". Interrupted system call"
expect_error failing-read "Cannot read file \"$mnt/failing-read\". Input/output error"
# Megabytes in, with no digest of what came before the failure.
expect_error fails-part-way "Cannot read file \"$mnt/fails-part-way\". Input/output error"
expect_error size-lies "Cannot read file \"$mnt/size-lies\". It ended after 4096 of its 8192 bytes: it shrank while it was read"

expect_digest() { # name, then the command that prints its bytes
  local name=$1 expected
  shift
  run "$name"
  expected="$("$@" | md5sum | cut -c1-32 | tr a-f A-F)  $mnt/$name"
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/err")"
  [ "$(cat "$work/out")" = "$expected" ] ||
    fail "$name: digest-file gives [$(cat "$work/out")], md5sum [$expected]"
}

expect_digest short-reads cat "$mnt/short-reads"
# The same bytes as the front of short-reads.
expect_digest interrupted-once head -c 1000 "$mnt/short-reads"

# The daemon ends with the mount, and nothing of either is left.
fusermount3 -u "$mnt"
wait "$daemon" || fail "the FUSE daemon ended with status $?"
daemon=
! is_mounted || fail "the FUSE file system is still mounted"
