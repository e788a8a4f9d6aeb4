#!/usr/bin/python3
"""How quickly the program starts in a window, read from the X server:

  window-start-time.py PROGRAM GAME [RUNS]

Runs PROGRAM --game GAME RUNS times (default 7) on the X server named by
DISPLAY (an idle Xvfb without a window manager), each with a data folder
of its own, and measures, per run: the time from the start of the process
to the mapping of the start question's box; the time from a click on its
No button to the first frame presented in the game window (an X damage
report covering most of it) and to the first change of its picture; and the peak
resident memory of the run (by /usr/bin/time), which is ended 2 s after
that change. Prints each run, then the medians.
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.ext import damage, xtest

TIMEOUT_S = 20.0


def wait_event(dpy, deadline, accept):
    """The first event that `accept` answers TRUE for, or None at the deadline."""
    while time.monotonic() < deadline:
        while dpy.pending_events():
            event = dpy.next_event()
            if accept(event):
                return event
        time.sleep(0.0005)
    return None


def picture(window, width, height, left, right):
    """A band across the window's middle, where the game screen shows, but
    for the columns from left to right (the box's: what the X server shows
    there is the box's until it goes)."""
    h = min(height, 192)
    y = (height - h) // 2
    parts = [(0, max(0, min(left, width))), (max(0, min(right, width)), width)]
    return b"".join(window.get_image(x0, y, x1 - x0, h, X.ZPixmap, 0xFFFFFFFF).data for x0, x1 in parts if x1 > x0)


def one_run(dpy, program, game, workdir):
    root = dpy.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    while dpy.pending_events():
        dpy.next_event()
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = os.path.join(workdir, "data")
    env["XDG_RUNTIME_DIR"] = os.path.join(workdir, "run")
    os.makedirs(env["XDG_DATA_HOME"], mode=0o700)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    rss_file = os.path.join(workdir, "rss")
    start = time.monotonic()
    proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss_file, program, "--game", game],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + TIMEOUT_S

    # The box is owned by the game window (which may name the root window
    # as its own owner).
    def is_box(event):
        if event.type != X.MapNotify:
            return False
        try:
            owner = event.window.get_wm_transient_for()
        except Exception:  # the window went already
            return False
        return owner is not None and owner.id != root.id

    mapped = wait_event(dpy, deadline, is_box)
    question = time.monotonic() - start
    if mapped is None:
        proc.kill()
        proc.wait()
        raise RuntimeError("the start question did not come")
    box = mapped.window
    game_window = box.get_wm_transient_for()
    geometry = game_window.get_geometry()
    box_geometry = box.get_geometry()
    box_left = game_window.translate_coords(box, 0, 0).x
    sample = (geometry.width, geometry.height, box_left, box_left + box_geometry.width)
    before = picture(game_window, *sample)
    dpy.damage_query_version()
    watch = game_window.damage_create(damage.DamageReportRawRectangles)
    # No is the right one of the box's two buttons; the box may still be
    # laying itself out, so the click waits until it is drawn.
    time.sleep(0.3)
    position = root.translate_coords(box, box_geometry.width - 65, box_geometry.height - 42)
    xtest.fake_input(dpy, X.MotionNotify, x=position.x, y=position.y, root=root)
    dpy.sync()
    while dpy.pending_events():
        dpy.next_event()
    clicked = time.monotonic()
    xtest.fake_input(dpy, X.ButtonPress, 1)
    xtest.fake_input(dpy, X.ButtonRelease, 1)
    dpy.sync()
    # A frame presented changes most of the window; the box going only
    # uncovers its own part of it.
    def is_frame(event):
        return (type(event).__name__ == "DamageNotify" and event.area.width * 2 > geometry.width and
                event.area.height * 2 > geometry.height)

    first = None
    changed = None
    while time.monotonic() < clicked + TIMEOUT_S and (first is None or changed is None):
        while first is None and dpy.pending_events():
            if is_frame(dpy.next_event()):
                first = time.monotonic() - clicked
        if changed is None and picture(game_window, *sample) != before:
            changed = time.monotonic() - clicked
        time.sleep(0.0005)
    time.sleep(2.0)
    # /usr/bin/time would end with the signal: it goes to the program.
    with open(f"/proc/{proc.pid}/task/{proc.pid}/children") as f:
        for child in f.read().split():
            os.kill(int(child), signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    with open(rss_file) as f:
        rss = int(f.read().split()[-1]) / 1024.0
    if first is None or changed is None:
        raise RuntimeError("the game window showed no frame after No, or its picture did not change")
    return question, first, changed, rss


def describe(result):
    question, first, changed, rss = result
    return (f"question {question * 1000:.0f} ms, first frame {first * 1000:.0f} ms after No, "
            f"picture changed {changed * 1000:.0f} ms after No, peak RSS {rss:.0f} MB")


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    program, game = argv[1], argv[2]
    runs = int(argv[3]) if len(argv) == 4 else 7
    dpy = display.Display()
    results = []
    for i in range(runs):
        with tempfile.TemporaryDirectory() as workdir:
            result = one_run(dpy, program, game, workdir)
        print(f"run {i + 1}: " + describe(result), flush=True)
        results.append(result)
    print(f"median of {runs}: " + describe([statistics.median(r[k] for r in results) for k in range(4)]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
