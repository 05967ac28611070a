#!/usr/bin/env bash
# digest-file against md5sum, by what is compared:
#   proc   the same digest for files under /proc, which report a size of 0
#          and hold text;
#   sysfs  the same digest for a file under /sys, which reports 4096 bytes and
#          holds a few (skipped, saying so, where none can be read);
#   names  the same line, byte for byte, for names that hold a line break or
#          a backslash.
#
#   digest-file-vs-md5sum.sh proc|sysfs|names DIGEST_FILE [RUNNER...]
# RUNNER runs DIGEST_FILE when it is built for another processor (an emulator).
set -euo pipefail

what=$1
digest_file=$(realpath "$2")
shift 2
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

# The kernel's files: each must hold something, or its digest could not tell
# a file read in full from one read to its reported size.
compare_kernel_files() { # file...
  local file
  for file in "$@"; do
    echo "$file reports $(stat -c %s "$file") bytes and holds $(wc -c <"$file")"
    md5sum_in_capitals "$file" >"$work/expected"
    if grep -qi '^d41d8cd98f00b204e9800998ecf8427e' "$work/expected"; then
      echo "FAIL: $file holds nothing here, so it cannot show that its size is not trusted"
      failed=1
    fi
    "${runner[@]}" "$digest_file" "$file" >"$work/actual" || true
    compare "$file" "$work/expected" "$work/actual"
  done
}

case $what in
proc)
  compare_kernel_files /proc/version /proc/filesystems
  ;;
sysfs)
  # Attributes whose text stays put while it is read twice.
  for file in /sys/devices/system/cpu/possible /sys/devices/system/cpu/online \
    /sys/kernel/mm/transparent_hugepage/enabled; do
    if [ -r "$file" ] && head -c 1 "$file" >/dev/null 2>&1; then
      compare_kernel_files "$file"
      exit $failed
    fi
  done
  echo "SKIP: no file under /sys can be read here"
  exit 77
  ;;
names)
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
  ;;
*)
  echo "what to compare: proc, sysfs or names, not $what" >&2
  exit 2
  ;;
esac

exit $failed
