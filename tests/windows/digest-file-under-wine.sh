#!/usr/bin/env bash
# digest-file.exe under Wine as a Windows user meets it: the digests of files
# of every size up to past 4 GiB agree with OpenSSL's, also for a name that
# is not ASCII and a path longer than 260 characters; a folder, devices and
# a named pipe are refused with a message and a non-zero status.
#   digest-file-under-wine.sh DIGEST_FILE_EXE RUNNER [big]
# With "big", the file past 4 GiB is checked as well.
set -euo pipefail
tool=$1
runner=$2
big=${3:-}
command -v openssl >/dev/null || { echo "no openssl here to check against"; exit 77; }
# Arguments reach the program through the locale's encoding.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs digest-file.exe on the arguments: its output in got, its errors in
# errors.txt, its exit status in status. Wine 10 (not 8) may end a program
# with status 0 when one of its threads ends as another wakes or as the
# program exits, as a few lines of CreateThread and an event show too:
# part way through its output, or after it wrote an error. digest-file's
# own status 0 comes with a line for every file and no error; a status 0
# without them, and only that, is asked for again, counted, and failed if
# it comes five times in a row.
wine_ended_early=0
digest() {
  local tries=0
  while [ "$tries" -lt 5 ]; do
    tries=$((tries + 1))
    status=0
    got=$("$runner" "$tool" "$@" 2>errors.txt) || status=$?
    if [ "$status" -ne 0 ] || [ $# -eq 0 ] ||
      { [ "$(grep -c '' <<<"$got")" -eq $# ] && [ -n "$got" ] && [ ! -s errors.txt ]; }; then
      return 0
    fi
    wine_ended_early=$((wine_ended_early + 1))
  done
  fail "digest-file.exe ended 5 times with status 0 and not every file's line, or an error, written: $*"
}

# The digest OpenSSL gives, in digest-file's form.
reference() {
  openssl md5 -r "$1" | cut -d' ' -f1 | tr '[:lower:]' '[:upper:]'
}

# Sizes at the edges of MD5's 64-byte blocks and of the 100 KiB reads.
names=()
for size in 0 1 55 56 63 64 65 102399 102400 102401 1048579; do
  head -c "$size" /dev/urandom >"size-$size.bin"
  names+=("size-$size.bin")
done
printf 'żółw' >"żółw-日本.txt"
names+=("żółw-日本.txt")
long=.
while [ ${#long} -lt 280 ]; do
  long=$long/folder-with-a-long-name-$((${#long} % 10))
done
mkdir -p "$long"
printf 'deep' >"$long/deep.txt"
names+=("${long#./}/deep.txt")
if [ "$big" = big ]; then
  # Sparse: 4 GiB + 3 bytes with marks at both ends, read through.
  printf 'head' >past-4-gib.bin
  truncate -s $((4 * 1024 * 1024 * 1024 + 3)) past-4-gib.bin
  printf 'end' | dd of=past-4-gib.bin bs=1 seek=$((4 * 1024 * 1024 * 1024)) conv=notrunc status=none
  names+=(past-4-gib.bin)
fi

expected=$(for name in "${names[@]}"; do echo "$(reference "$name")  $name"; done)
digest "${names[@]}"
[ "$status" -eq 0 ] || fail "exit status $status for readable files: $(cat errors.txt)"
[ "$got" = "$expected" ] || fail "digests differ from OpenSSL's:
$(diff <(echo "$expected") <(echo "$got") || true)"
[ ! -s errors.txt ] || fail "errors for readable files: $(cat errors.txt)"
[ ${#long} -gt 260 ] || fail "the long path is only ${#long} characters"

# The same long file by its whole Windows path, as a user would paste it.
here=$(pwd -P)
whole="Z:$here/${long#./}/deep.txt"
whole=${whole//\//\\}
digest "$whole"
[ "$status" -eq 0 ] || fail "whole long path: $(cat errors.txt)"
[ "$got" = "$(reference "$long/deep.txt")  $whole" ] || fail "whole long path: got [$got]"

# Each refused with its own message and a non-zero status, no digest line.
mkdir folder
check_refused() {
  local name=$1 pattern=$2
  digest "$name"
  [ "$status" -ne 0 ] || fail "$name: exit status 0"
  [ -z "$got" ] || fail "$name: printed [$got]"
  grep -q -- "$pattern" errors.txt || fail "$name: message [$(cat errors.txt)], not [$pattern]"
}
check_refused folder 'Cannot open file ".*folder"\. A folder, not a file'
check_refused NUL 'Cannot open file "\\\\\.\\NUL"\. Not a regular file'
check_refused CON 'Not a regular file'
check_refused COM1 'Not a regular file'
check_refused '\\.\pipe\velisto-test' 'Not a regular file'
check_refused '\\.\PhysicalDrive0' 'Not a regular file'
check_refused missing.bin 'Cannot open file ".*missing\.bin"\. '

# A failure among readable files: the others still print, in order.
digest size-1.bin folder size-0.bin
[ "$status" -eq 1 ] || fail "exit status $status with a folder among files"
[ "$got" = "$(reference size-1.bin)  size-1.bin
$(reference size-0.bin)  size-0.bin" ] || fail "files around a folder: got [$got]"

digest
[ "$status" -eq 2 ] || fail "exit status $status without arguments"
grep -q '^usage: digest-file FILE\.\.\.' errors.txt || fail "usage: [$(cat errors.txt)]"

[ "$wine_ended_early" -eq 0 ] ||
  echo "Wine ended digest-file.exe $wine_ended_early times with status 0 and nothing, or an error, written"
if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "digest-file.exe agrees with OpenSSL on ${#names[@]} files and refuses what it must"
