"""Prints the X server's pointer image as one line that tells shapes apart:
its size, its hot spot and a digest of its pixels, read through XFixes, so
a test can see which pointer the window sets."""
import hashlib
import sys

from Xlib import display

screen = display.Display()
if not screen.has_extension("XFIXES"):
    sys.exit("FAIL: the X server has no XFIXES")
screen.xfixes_query_version()
image = screen.xfixes_get_cursor_image(screen.screen().root)
pixels = hashlib.sha1(
    b"".join(int(p).to_bytes(4, "little") for p in image.cursor_image)).hexdigest()[:12]
print(f"{image.width}x{image.height}+{image.xhot}+{image.yhot}:{pixels}")
