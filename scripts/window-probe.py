#!/usr/bin/python3
"""What a player sees of a window that a screenshot does not show, for the
real-window test (scripts/window-test.sh), read from the X server:

  window-probe.py cursor
      prints a digest of the pointer's picture as the X server shows it
      (its size, hot spot and pixels), or "none" when no cursor is shown
  window-probe.py damage WINDOW SECONDS
      prints how many times the window's pixels were changed in that time
      (X damage reports), and the area changed
"""
import hashlib
import sys
import time

from Xlib import X, display
from Xlib.ext import damage


def cursor_digest(dpy):
    image = dpy.xfixes_get_cursor_image(dpy.screen().root)
    if image.width == 0 or image.height == 0:
        return "none"
    pixels = b"".join(int(p).to_bytes(4, "little") for p in image.cursor_image)
    # Only a shown pixel counts: a transparent one has no colour.
    if not any(int(p) >> 24 for p in image.cursor_image):
        return "none"
    head = f"{image.width}x{image.height}+{image.xhot}+{image.yhot}"
    return head + " " + hashlib.sha1(pixels).hexdigest()[:16]


def damage_count(dpy, window_id, seconds):
    window = dpy.create_resource_object("window", window_id)
    dpy.damage_query_version()
    handle = window.damage_create(damage.DamageReportRawRectangles)
    dpy.sync()
    # What was pending when it started is not counted.
    time.sleep(0.05)
    while dpy.pending_events():
        dpy.next_event()
    count = 0
    area = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while dpy.pending_events():
            event = dpy.next_event()
            # The extension's events are classes of their own, made for each display.
            if type(event).__name__ == "DamageNotify":
                count += 1
                area += event.area.width * event.area.height
        time.sleep(0.01)
    dpy.damage_destroy(handle)
    return count, area


def main(argv):
    dpy = display.Display()
    if len(argv) == 2 and argv[1] == "cursor":
        if not dpy.has_extension("XFIXES"):
            print("window-probe: the X server has no XFIXES", file=sys.stderr)
            return 2
        dpy.xfixes_query_version()
        print(cursor_digest(dpy))
        return 0
    if len(argv) == 4 and argv[1] == "damage":
        if not dpy.has_extension("DAMAGE"):
            print("window-probe: the X server has no DAMAGE", file=sys.stderr)
            return 2
        count, area = damage_count(dpy, int(argv[2], 0), float(argv[3]))
        print(count, area)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
