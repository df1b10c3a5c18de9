"""What the project's Python scripts share: the journeys (tests/e2e), the monkey (tools/monkey),
the benchmarks (bench/idle, bench/peer, bench/runloop) and the asset makers (tools/assets).

- the packs as tobirando-levels lists them, the settings file, and whether its progress records
  are whole (pack_table, read_settings, record_faults, progress_problems);
- CPU time and wake-ups of a running process, thread by thread (per_thread, since), and its
  memory as the kernel counts it (status_kb);
- PNG files from rows of pixels (png_bytes, write_png);
- the game's window through xdotool: finding it, its size, and design points in it (Window),
  and the buttons the benchmarks' walk through every screen clicks (CHALLENGE, PACKS, ...).

Standard library only, so any python3 runs it. A script finds it by putting this folder on its
path: sys.path.insert(0, os.path.join(ROOT, "tools", "python")).
"""

import os
import struct
import subprocess
import time
import xml.etree.ElementTree as ElementTree
import zlib

# The design area every screen is laid out in (y upwards); the window shows it fitted and centred.
DESIGN_WIDTH = 800.0
DESIGN_HEIGHT = 1280.0
# What a progress record may hold: locked, open, and solved with 0 to 3 stars.
PROGRESS_CHARS = frozenset("-=0123")

# Design points of what the benchmarks click (bench/idle, bench/peer) on their way through every
# screen: the title's Challenge, the corner's up arrow, each pack of the pack list, the first
# level of a level list, the board's gear and the settings' way back.
CHALLENGE = (400, 684)
BACK_ARROW = (67, 1213)
PACKS = {
    "Basic Pack": (400, 860),
    "5x4 Pack": (400, 772),
    "5x5-2 Pack": (400, 684),
    "Slash 4x4 Pack": (400, 596),
    "Slash 5x4 Pack": (400, 508),
    "Slash 5x5 Pack": (400, 420),
}
LEVEL_1 = (160, 960)
BOARD_GEAR = (600, 173)
SETTINGS_BACK = (70, 1240)


# --- packs, settings and progress -----------------------------------------------------------

def pack_table(levels_tool):
    """Rows of `tobirando-levels --packs` as dicts: pack, levels (an int), challengeRecordKey,
    relaxRecordKey and pageKey."""
    out = subprocess.run([levels_tool, "--packs"], check=True, capture_output=True,
                         text=True).stdout
    lines = out.splitlines()
    header = lines[0].split("\t")
    rows = []
    for line in lines[1:]:
        row = dict(zip(header, line.split("\t")))
        row["levels"] = int(row["levels"])
        rows.append(row)
    return rows


def read_settings(path):
    """The settings file as a dict of key to text; raises ElementTree.ParseError if it does not
    parse (a file another reader would refuse is a fault of its own)."""
    root = ElementTree.parse(path).getroot()
    return {child.tag: (child.text or "") for child in root}


def record_faults(record, count):
    """What is wrong with one progress record of a pack of `count` levels; empty when whole.

    A whole record holds only "-=0123", is at least as long as its pack, never locks the first
    level, and has no solved level followed by a locked one (solving unlocks the next)."""
    faults = []
    stray = sorted(set(record) - PROGRESS_CHARS)
    if stray:
        faults.append("characters other than -=0123: %r" % "".join(stray))
    if len(record) < count:
        faults.append("%d characters for %d levels" % (len(record), count))
    if record[:1] == "-":
        faults.append("first level locked")
    for i in range(min(len(record), count) - 1):
        if record[i] in "0123" and record[i + 1] == "-":
            faults.append("level %d solved but level %d locked" % (i + 1, i + 2))
            break
    return faults


def progress_problems(settings, packs):
    """Every fault of every stored progress record, as "key (pack): fault in 'record'"; an empty
    list when each is whole. `settings` as read_settings gives it, `packs` as pack_table."""
    problems = []
    for pack in packs:
        for key in (pack["challengeRecordKey"], pack["relaxRecordKey"]):
            record = settings.get(key)
            if record is None:
                continue
            for fault in record_faults(record, pack["levels"]):
                problems.append("%s (%s): %s in %r" % (key, pack["pack"], fault, record))
    return problems


# --- a process's threads and memory -----------------------------------------------------------

def status_kb(pid, field):
    """A field of /proc/PID/status counted in kB (RssAnon, VmRSS, VmHWM...); 0 when the kernel
    does not report it."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def per_thread(pid):
    """Per thread id: (CPU nanoseconds, the scheduler's own count; voluntary switches)."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                cpu = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                switches = next(int(line.split()[1]) for line in f
                                if line.startswith("voluntary_ctxt_switches:"))
        except (OSError, StopIteration):
            continue  # a thread that ended meanwhile
        counts[tid] = (cpu, switches)
    return counts


def since(pid, before):
    """CPU nanoseconds of all threads, and switches of the main thread and of all threads, since
    `before` (a per_thread()). A thread that ended in between is left out (its last moments are
    lost with it); one that started counts from its start."""
    cpu, main, every = 0, 0, 0
    for tid, (c, s) in per_thread(pid).items():
        c0, s0 = before.get(tid, (0, 0))
        cpu += c - c0
        every += s - s0
        if tid == str(pid):
            main += s - s0
    return cpu, main, every


# --- PNG files --------------------------------------------------------------------------------

def _chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload +
            struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def _cost(line):
    return sum(v if v < 128 else 256 - v for v in line)


def png_bytes(width, height, pixels, channels=3, level=9, adaptive=False):
    """An 8-bit PNG of `pixels` (bytes, rows top first, `channels` bytes a pixel: 3 RGB, 4 RGBA).

    Scanlines are unfiltered, or with `adaptive` each takes the cheapest of the None, Sub and Up
    filters (smaller files of drawn pictures; slower, so not for screenshots)."""
    colour_type = {3: 2, 4: 6}[channels]
    stride = width * channels
    if len(pixels) != stride * height:
        raise ValueError("%d bytes for %d x %d x %d" % (len(pixels), width, height, channels))
    out = bytearray()
    previous = bytes(stride)
    for y in range(height):
        raw = bytes(pixels[y * stride:(y + 1) * stride])
        if adaptive:
            sub = bytes((raw[i] - (raw[i - channels] if i >= channels else 0)) & 0xFF
                        for i in range(stride))
            up = bytes((raw[i] - previous[i]) & 0xFF for i in range(stride))
            kind, line = min(((0, raw), (1, sub), (2, up)), key=lambda c: _cost(c[1]))
        else:
            kind, line = 0, raw
        out.append(kind)
        out += line
        previous = raw
    return (b"\x89PNG\r\n\x1a\n" +
            _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)) +
            _chunk(b"IDAT", zlib.compress(bytes(out), level)) + _chunk(b"IEND", b""))


def write_png(path, width, height, pixels, channels=3, level=9, adaptive=False):
    """png_bytes written to `path`."""
    with open(path, "wb") as out:
        out.write(png_bytes(width, height, pixels, channels, level, adaptive))


# --- the game's window ------------------------------------------------------------------------

def xdotool(*words, env=None, check=True, timeout=20):
    """xdotool's standard output for the words; CalledProcessError when it fails and `check`."""
    return subprocess.run(["xdotool", *words], env=env, check=check, capture_output=True,
                          text=True, timeout=timeout).stdout


class Window:
    """One X window of the game, driven with xdotool: its id, its size in pixels, and where a
    design point (origin bottom-left) lies in it."""

    def __init__(self, window, env=None):
        self.id = window
        self.env = env
        self.width, self.height = 0, 0
        self.measure()

    @classmethod
    def find(cls, pid=None, name=None, timeout=30.0, alive=None, env=None, pause=0.1):
        """The newest visible window of the process `pid`, or the first titled to match the
        regular expression `name`, once it shows (looked for every `pause` seconds); None after
        `timeout` seconds, or as soon as `alive()` says the process ended."""
        words = ["search", "--onlyvisible"]
        words += ["--pid", str(pid)] if pid is not None else ["--name", name]
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if alive is not None and not alive():
                return None
            found = xdotool(*words, env=env, check=False).split()
            if found:
                return cls(found[-1] if pid is not None else found[0], env)
            time.sleep(pause)
        return None

    def measure(self):
        """Reads the window's size again (it may have changed); (0, 0) when it is gone."""
        out = xdotool("getwindowgeometry", "--shell", self.id, env=self.env, check=False)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        self.width, self.height = int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))
        return self.width, self.height

    def to_window(self, x, y):
        """Design units (origin bottom-left) to window pixels (origin top-left), as the game fits
        its design area into the window: whole, centred."""
        scale = min(self.width / DESIGN_WIDTH, self.height / DESIGN_HEIGHT)
        left = (self.width - DESIGN_WIDTH * scale) / 2
        top = (self.height - DESIGN_HEIGHT * scale) / 2
        return int(round(left + x * scale)), int(round(top + (DESIGN_HEIGHT - y) * scale))

    def run(self, *words, check=True):
        """xdotool with these words, in this window's display."""
        return xdotool(*words, env=self.env, check=check)

    def move_pointer(self, x, y):
        """The pointer to design point (x, y)."""
        wx, wy = self.to_window(x, y)
        self.run("mousemove", "--window", self.id, str(wx), str(wy))

    def click(self, x, y):
        """A click of the first button at design point (x, y)."""
        wx, wy = self.to_window(x, y)
        self.run("mousemove", "--window", self.id, str(wx), str(wy), "click", "1")
