#!/bin/sh
# Writes a Windows icon file that holds the given square PNG pictures as
# they are, which Windows reads since Vista: the icon directory, an entry
# per picture, then the pictures. Plain sh and printf, so that the build
# needs no tool for it.
#   make-icon.sh OUTPUT.ico SIZE:PICTURE.png...
set -eu
output=$1
shift

# A byte, and little-endian 16- and 32-bit numbers, as raw bytes.
byte() { printf '%b' "\\0$(printf '%o' "$(($1 & 255))")"; }
le16() { byte "$1"; byte "$(($1 >> 8))"; }
le32() { le16 "$(($1 & 65535))"; le16 "$(($1 >> 16))"; }

tmp=$output.tmp
{
  le16 0    # reserved
  le16 1    # an icon, not a cursor
  le16 $#   # how many pictures
  offset=$((6 + 16 * $#))
  for entry in "$@"; do
    size=${entry%%:*}
    picture=${entry#*:}
    length=$(wc -c <"$picture")
    # 256 pixels are written as 0: the field is one byte.
    byte "$((size % 256))"
    byte "$((size % 256))"
    byte 0    # no palette
    byte 0    # reserved
    le16 1    # colour planes
    le16 32   # bits per pixel
    le32 "$length"
    le32 "$offset"
    offset=$((offset + length))
  done
  for entry in "$@"; do
    cat "${entry#*:}"
  done
} >"$tmp"
mv "$tmp" "$output"
