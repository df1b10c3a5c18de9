#!/usr/bin/env python3
# The window-memory benchmark's measurements, run inside Xvfb by bench/window-memory/run.
# Usage: measure.py SOURCE_ROOT RESIZES
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = sys.argv[1]
RESIZES = int(sys.argv[2])
sys.path.insert(0, os.path.join(ROOT, "tools", "python"))
import tobirando_tools  # noqa: E402  (the game's window through xdotool)

GAME = os.path.join(ROOT, "build-bench", "tobirando")
# Long enough for the title's first frames and the fonts warmed beside the window's opening.
SETTLE = 4.0
# The storm swings between the smallest window the game allows and one larger than most screens.
SMALL = (384, 614)
LARGE = (2000, 3200)
# Sizes each way of the storm, and the pause between two resizes (a drag reports one a frame).
STEPS = 25
PAUSE = 1 / 60


class Start:
    """The game started on a settings file holding `stored` (key to value), until closed."""

    def __init__(self, stored):
        self.data = tempfile.mkdtemp(prefix="tobirando-window-memory-")
        folder = os.path.join(self.data, "tobirando")
        os.makedirs(folder)
        if stored:
            entries = "".join("    <%s>%s</%s>\r\n" % (k, v, k) for k, v in stored.items())
            with open(os.path.join(folder, "UserDefault.xml"), "w") as f:
                f.write('<?xml version="1.0" encoding="UTF-8"?>\r\n<userDefaultRoot>\r\n%s'
                        '</userDefaultRoot>\r\n' % entries)
        env = dict(os.environ, XDG_DATA_HOME=self.data, ALSOFT_DRIVERS="null")
        self.log = open(os.path.join(self.data, "output.log"), "w")
        self.process = subprocess.Popen([GAME], env=env, stdout=self.log, stderr=self.log)
        self.window = tobirando_tools.Window.find(
            pid=self.process.pid, timeout=60, alive=lambda: self.process.poll() is None)
        if self.window is None:
            raise RuntimeError("no window: %s" % self.output())
        time.sleep(SETTLE)

    def output(self):
        self.log.flush()
        with open(os.path.join(self.data, "output.log"), errors="replace") as f:
            return f.read()

    def peak_mb(self):
        return tobirando_tools.status_kb(self.process.pid, "VmHWM") / 1024

    def resident_mb(self):
        return tobirando_tools.status_kb(self.process.pid, "VmRSS") / 1024

    def stored(self):
        path = os.path.join(self.data, "tobirando", "UserDefault.xml")
        settings = tobirando_tools.read_settings(path)
        return settings.get("windowWidth"), settings.get("windowHeight")

    def close(self):
        self.window.run("windowclose", self.window.id, check=False)
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.data, ignore_errors=True)


def sized(width, height):
    return {"windowWidth": width, "windowHeight": height, "windowX": 0, "windowY": 0}


def measure(what, stored, storm=False):
    start = Start(stored)
    try:
        if storm:
            # As a drag of the window's corner gives them: a size a little different each time,
            # from the smallest to the largest and back, STEPS sizes each way.
            for i in range(RESIZES):
                t = abs((i % (2 * STEPS)) - STEPS) / STEPS
                width = round(SMALL[0] + (LARGE[0] - SMALL[0]) * (1 - t))
                height = round(SMALL[1] + (LARGE[1] - SMALL[1]) * (1 - t))
                start.window.run("windowsize", start.window.id, str(width), str(height),
                                 check=False)
                time.sleep(PAUSE)
            time.sleep(SETTLE)
        size = start.window.measure()
        row = (what, start.peak_mb(), start.resident_mb(), "%d x %d" % size, start.stored())
        if start.process.poll() is not None:
            raise RuntimeError("%s: the game ended (%s)" % (what, start.output()))
        return row
    finally:
        start.close()


def main():
    rows = [
        measure("first start (nothing stored)", None),
        measure("stored: the screen's size", sized(2100, 3300)),
        measure("stored: 40000 x 64000", sized(40000, 64000)),
        measure("stored: 2147483647 x 2147483647", sized(2147483647, 2147483647)),
        measure("stored: %d x %d (the storm's largest)" % LARGE, sized(*LARGE)),
        measure("storm: %d resizes back and forth between %d x %d and %d x %d" %
                ((RESIZES,) + SMALL + LARGE),
                sized(*SMALL), storm=True),
    ]
    load = os.getloadavg()
    print(f"window-memory benchmark: Xvfb screen 2100 x 3300, {os.cpu_count()} cores, load "
          f"average {load[0]:.2f}")
    print()
    print("| start | peak MB (VmHWM) | resident MB | window | stored size afterwards |")
    print("|---|---|---|---|---|")
    for what, peak, resident, window, stored in rows:
        print(f"| {what} | {peak:.0f} | {resident:.0f} | {window} | {stored[0]} x {stored[1]} |")
    print()
    screen = rows[1][1]
    print(f"hostile stored size against a start at the size it is fitted to: "
          f"{rows[2][1] / screen:.2f} (40000 x 64000), {rows[3][1] / screen:.2f} (2147483647)")
    print(f"storm's peak against a start at the storm's largest size: "
          f"{rows[5][1] / rows[4][1]:.2f}")


if __name__ == "__main__":
    main()
