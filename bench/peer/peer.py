#!/usr/bin/env python3
# The side-by-side benchmark's driver, run by bench/peer/run: the game and the peer (Debian's
# sgt-inertia) under one Xvfb with openbox, alternating, measured the same way.
# Usage: peer.py GAME_EXECUTABLE RUNS [motion]   (motion: start and motion only, no walk)
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "python"))
import tobirando_tools  # noqa: E402  (thread counts, the window and the walk's buttons)
from tobirando_tools import (  # noqa: E402
    BACK_ARROW, BOARD_GEAR, CHALLENGE, LEVEL_1, PACKS, SETTINGS_BACK, per_thread, xdotool)

GAME = sys.argv[1]
RUNS = int(sys.argv[2])
MOTION_ONLY = len(sys.argv) > 3 and sys.argv[3] == "motion"
PEER = shutil.which("sgt-inertia") or (
    "/usr/games/sgt-inertia" if os.path.exists("/usr/games/sgt-inertia") else None)

# Motion as the issue measured it: 14 pushes, one every 0.7 s.
PUSHES = 14
PUSH_EVERY = 0.7
# The sound device pauses three seconds after the last sound; a still stretch starts after.
QUIET = 4.0
STILL = 5.0
# A flip lasts 1 s; a level load at most a few frames more.
SETTLE = 2.0

# Basic Pack level 1 "o..B......H...B.": the ball slides right against the block and back.
BALL_LEFT = (100, 940)
BALL_RIGHT = (500, 940)


class X:
    """Just enough of Xlib to see whether a window shows a picture yet."""

    class Image(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                    ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    class Attributes(ctypes.Structure):
        _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                    ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                    ("depth", ctypes.c_int), ("rest", ctypes.c_byte * 256)]

    def __init__(self):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XGetImage.restype = ctypes.POINTER(X.Image)
        self.lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        self.lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                  ctypes.POINTER(X.Attributes)]
        self.lib.XFree.argtypes = [ctypes.c_void_p]
        self.lib.XSetErrorHandler.restype = ctypes.c_void_p
        # A window that goes away between two looks must not end the benchmark.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        self.lib.XSetErrorHandler(self.handler)
        self.display = self.lib.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")

    def shows_picture(self, window):
        """Whether the window's pixels are not all one colour (something was drawn)."""
        attributes = X.Attributes()
        if not self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        w, h = attributes.width, attributes.height
        if w < 8 or h < 8:
            return False
        image = self.lib.XGetImage(self.display, window, 0, 0, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return False
        try:
            rows = image.contents.bytes_per_line
            data = ctypes.string_at(image.contents.data, rows * h)
        finally:
            self.lib.XFree(image.contents.data)
            self.lib.XFree(image)
        return data != data[0:4] * (len(data) // 4)


def since(pid, before):
    """CPU seconds and wake-ups (voluntary switches: each wait ends in one) of all threads."""
    cpu, _, wakes = tobirando_tools.since(pid, before)
    return cpu / 1e9, wakes


def memory(pid):
    """RssAnon and VmHWM in MB."""
    return (tobirando_tools.status_kb(pid, "RssAnon") / 1024.0,
            tobirando_tools.status_kb(pid, "VmHWM") / 1024.0)


def owners(pid):
    """Anonymous memory (MB) by who holds it, from /proc/PID/smaps: a library's copied-on-write
    data and relocations under the library's name, the main heap, thread stacks, the malloc
    arenas of other threads, and other anonymous maps (allocations too large for a heap)."""
    maps = []
    with open(f"/proc/{pid}/smaps") as f:
        current = None
        for line in f:
            head = line.split()
            if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                start, end = (int(v, 16) for v in head[0].split("-"))
                current = {"start": start, "end": end, "perms": head[1],
                           "path": head[5] if len(head) > 5 else "", "anon": 0}
                maps.append(current)
            elif head[0] == "Anonymous:" and current is not None:
                current["anon"] = int(head[1])
    found = {}
    for i, m in enumerate(maps):
        if m["anon"] == 0:
            continue
        size = (m["end"] - m["start"]) // 1024
        path = m["path"]
        if path == "[heap]":
            name = "main heap (malloc)"
        elif path.startswith("["):
            name = path
        elif path:
            name = os.path.basename(path)
        else:
            after = maps[i + 1] if i + 1 < len(maps) else None
            reserved = size + ((after["end"] - after["start"]) // 1024
                               if after and after["perms"].startswith("---") and
                               after["start"] == m["end"] else 0)
            if 8188 <= size <= 8200:
                name = "thread stacks"
            elif reserved in (65536, 131072):
                name = "malloc arenas of other threads"
            else:
                name = "other anonymous maps (large allocations)"
        found[name] = found.get(name, 0) + m["anon"] / 1024.0
    return found


class Subject:
    """One program under test: started, watched for its first picture, pushed and walked."""

    name = ""

    def __init__(self, command, env):
        self.data = tempfile.mkdtemp()
        self.env = dict(os.environ, XDG_DATA_HOME=self.data, XDG_CONFIG_HOME=self.data,
                        HOME=self.data, **env)
        self.command = command
        self.process = None
        self.window = None

    def start(self, x):
        started = time.monotonic()
        self.process = subprocess.Popen(self.command, env=self.env, cwd=self.data,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = started + 20
        self.view = tobirando_tools.Window.find(pid=self.process.pid, timeout=20, pause=0.002)
        if self.view is None:
            raise RuntimeError(f"{self.name}: no window within 20 s")
        self.window = self.view.id
        while not x.shows_picture(int(self.window)):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{self.name}: no picture within 20 s")
            time.sleep(0.002)
        first = time.monotonic() - started
        self.width, self.height = self.view.measure()
        xdotool("windowactivate", "--sync", self.window, check=False)
        return first

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.data, ignore_errors=True)

    def motion(self):
        """The pushes, PUSH_EVERY apart; (CPU seconds, wake-ups, seconds) over them."""
        pid = self.process.pid
        t0, before = time.monotonic(), per_thread(pid)
        for i in range(PUSHES):
            self.push(i)
            rest = t0 + (i + 1) * PUSH_EVERY - time.monotonic()
            if rest > 0:
                time.sleep(rest)
        cpu, wakes = since(pid, before)
        return cpu, wakes, time.monotonic() - t0

    def still(self):
        time.sleep(QUIET)
        pid = self.process.pid
        t0, before = time.monotonic(), per_thread(pid)
        time.sleep(STILL)
        cpu, wakes = since(pid, before)
        seconds = time.monotonic() - t0
        return cpu / seconds, wakes / seconds


class TheGame(Subject):
    name = "game"

    def __init__(self):
        super().__init__([GAME], {"ALSOFT_DRIVERS": "null"})

    def click(self, at, settle=SETTLE):
        self.view.click(*at)
        time.sleep(settle)

    def to_board(self):
        self.click(CHALLENGE)
        self.click(PACKS["Basic Pack"])
        self.click(LEVEL_1, SETTLE + 1)

    def push(self, i):
        start, end = (BALL_LEFT, BALL_RIGHT) if i % 2 == 0 else (BALL_RIGHT, BALL_LEFT)
        x0, y0 = self.view.to_window(*start)
        x1, y1 = self.view.to_window(*end)
        xdotool("mousemove", "--window", self.window, str(x0), str(y0), "mousedown", "1")
        for step in range(1, 4):
            t = step / 3
            xdotool("mousemove", "--window", self.window, str(int(x0 + (x1 - x0) * t)),
                    str(int(y0 + (y1 - y0) * t)))
        xdotool("mouseup", "1")

    def every_screen(self):
        """Settings, then back to the pack list and a level of every board kind."""
        self.click(BOARD_GEAR)
        for at in (SETTINGS_BACK, BACK_ARROW, BACK_ARROW):
            self.click(at)
        for at in PACKS.values():
            self.click(at)
            self.click(LEVEL_1, SETTLE + 1)
            self.click(BACK_ARROW)
            self.click(BACK_ARROW)


class ThePeer(Subject):
    name = "peer"

    def __init__(self):
        # A fixed game id: the same board every run. 10x8 is the peer's default size.
        super().__init__([PEER, "10x8#1"], {})

    def to_board(self):
        pass

    def push(self, i):
        # Down to the stop square two below and back up against the wall (game 10x8#1), as the
        # game's ball goes back and forth; a key is the peer's stroke.
        # Through XTEST to the focused window, as a keyboard would: GTK ignores sent key events.
        xdotool("key", "Down" if i % 2 == 0 else "Up")

    def every_screen(self):
        # One screen only: a new game, and its undo and redo.
        for key in ("n", "u", "r"):
            xdotool("key", key)
            time.sleep(0.3)
        time.sleep(SETTLE)


def measure(subject_class, x):
    subject = subject_class()
    try:
        first = subject.start(x)
        time.sleep(SETTLE)
        start_memory = memory(subject.process.pid)
        start_owners = owners(subject.process.pid)
        subject.to_board()
        cpu, wakes, seconds = subject.motion()
        still = subject.still()
        if not MOTION_ONLY:
            subject.every_screen()
        end_memory = memory(subject.process.pid)
        end_owners = owners(subject.process.pid)
        return {
            "first": first * 1000,
            "cpu": cpu / seconds,
            "wakes": wakes / seconds,
            "still_cpu": still[0] * 100,
            "still_wakes": still[1],
            "rss_start": start_memory[0],
            "hwm_start": start_memory[1],
            "rss_end": end_memory[0],
            "hwm_end": end_memory[1],
            "size": f"{subject.width} x {subject.height}",
            "owners_start": start_owners,
            "owners_end": end_owners,
        }
    finally:
        subject.stop()


ROWS = [
    ("CPU per second of motion (cores)", "cpu", "%.3f"),
    ("wake-ups per second of motion", "wakes", "%.0f"),
    ("still: CPU % of a core", "still_cpu", "%.3f"),
    ("still: wake-ups per second", "still_wakes", "%.2f"),
    ("RssAnon after start (MB)", "rss_start", "%.1f"),
    ("VmHWM after start (MB)", "hwm_start", "%.1f"),
    ("RssAnon after every screen (MB)", "rss_end", "%.1f"),
    ("VmHWM after every screen (MB)", "hwm_end", "%.1f"),
    ("start to first drawn picture (ms)", "first", "%.0f"),
]


def main():
    x = X()
    results = {"game": [], "peer": []}
    subjects = [TheGame] + ([ThePeer] if PEER else [])
    for run in range(RUNS):
        for subject in subjects:
            results[subject.name].append(measure(subject, x))
            print(f"run {run + 1}: {subject.name} done", file=sys.stderr, flush=True)
    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    game = results["game"]
    peer = results["peer"]
    print(f"peer benchmark: {RUNS} runs each, alternating, under one Xvfb with openbox "
          f"(load average {load}, {os.cpu_count()} cores); game window {game[0]['size']}"
          + (f", peer window {peer[0]['size']}" if peer else ", no peer installed "
             "(tools/install-deps --bench)"))
    print(f"motion: {PUSHES} pushes, one every {PUSH_EVERY} s; medians of the runs\n")
    print("| measure | game | peer | game / peer |\n|---|---|---|---|")
    for title, key, form in ROWS:
        g = statistics.median(r[key] for r in game)
        if peer:
            p = statistics.median(r[key] for r in peer)
            ratio = "%.2f" % (g / p) if p > 0 else ("-" if g == 0 else "inf")
            print(f"| {title} | {form % g} | {form % p} | {ratio} |")
        else:
            print(f"| {title} | {form % g} | - | - |")
    for key, when in (("owners_start", "after start"), ("owners_end", "after every screen")):
        names = set()
        for r in game:
            names.update(r[key])
        rows = sorted(((statistics.median(r[key].get(n, 0.0) for r in game), n) for n in names),
                      reverse=True)
        print(f"\nthe game's anonymous memory {when} by owner (MB, medians; the largest)\n")
        print("| owner | MB |\n|---|---|")
        for mb, name in rows[:10]:
            print(f"| {name} | {mb:.1f} |")
        print(f"| everything else | {sum(mb for mb, _ in rows[10:]):.1f} |")


if __name__ == "__main__":
    main()
