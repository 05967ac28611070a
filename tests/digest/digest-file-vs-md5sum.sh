#!/usr/bin/env bash
# digest-file against md5sum: the same digest for files under /proc, which
# report a size of 0 and hold text, and the same line, byte for byte, for
# names that hold a line break or a backslash.
#
#   digest-file-vs-md5sum.sh DIGEST_FILE [RUNNER...]
# RUNNER runs DIGEST_FILE when it is built for another processor (an emulator).
set -euo pipefail

digest_file=$(realpath "$1")
shift
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# md5sum's lines with the digest in capitals, the one text form of a digest here.
md5sum_in_capitals() {
  md5sum -- "$@" | sed -E 's/^(\\?)([0-9a-f]{32})/\1\U\2/'
}

failed=0
compare() { # what expected-file actual-file
  if ! cmp -s "$2" "$3"; then
    echo "FAIL: $1"
    echo "md5sum:" && od -c "$2"
    echo "digest-file:" && od -c "$3"
    failed=1
  fi
}

empty_digest=d41d8cd98f00b204e9800998ecf8427e
for file in /proc/version /proc/filesystems; do
  [ "$(stat -c %s "$file")" -eq 0 ] || echo "note: $file reports a size; the test still compares"
  md5sum_in_capitals "$file" >"$work/expected"
  if grep -qi "^$empty_digest" "$work/expected"; then
    echo "FAIL: $file holds nothing here, so it cannot show a size of 0 is not trusted"
    failed=1
  fi
  "${runner[@]}" "$digest_file" "$file" >"$work/actual"
  compare "$file" "$work/expected" "$work/actual"
done

# Each name with contents of its own, so that hashing a look-alike shows.
mkdir "$work/names"
cd "$work/names"
names=(
  $'new\nline.txt' newline.txt 'back\slash.bin' $'carriage\rreturn' $'both\\and\nbreak'
  $'ends in a line break\n' '\n is no line break' $'\xff\xfe.bin' $'tab\tand space.txt' plain.txt
)
for i in "${!names[@]}"; do
  printf 'file %d' "$i" >"${names[$i]}"
done
md5sum_in_capitals "${names[@]}" >"$work/expected"
"${runner[@]}" "$digest_file" "${names[@]}" >"$work/actual"
compare "names that need escaping" "$work/expected" "$work/actual"

exit $failed
