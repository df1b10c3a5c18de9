"""Drives the real game through its window as a player would, and looks at it only from outside.

A journey reads as a list of player actions:

    with Game(data_home) as game:
        game.tap(400, 700)                 # design units: 800 x 1280, origin bottom-left
        game.swipe(200, 400, 600, 400)
        game.key("Down", "Return")         # keys as xdotool names them
        game.wheel("down")
        game.pixel(400, 640)               # (r, g, b) of the window at that design point

Mouse, wheel and keys go through xdotool into the X server, so the game sees real window events;
screenshots come from xwd and are decoded here, so nothing but the window is trusted.
"""

import os
import signal
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "python"))
import tobirando_tools  # noqa: E402  (what the journeys, the monkey and the benchmarks share)
from tobirando_tools import DESIGN_HEIGHT, DESIGN_WIDTH, progress_problems  # noqa: E402,F401


def _run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


class Screenshot:
    """One window capture: width, height and rows of RGB bytes, top row first."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def at(self, x, y):
        x = min(max(int(x), 0), self.width - 1)
        y = min(max(int(y), 0), self.height - 1)
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def save_png(self, path):
        tobirando_tools.write_png(path, self.width, self.height, self.rgb, channels=3, level=6)


def _decode_xwd(data):
    """Decodes the ZPixmap of a 24- or 32-bit TrueColor xwd dump into RGB rows."""
    (header_size, _version, pixmap_format, depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class, red_mask,
     green_mask, blue_mask) = struct.unpack(">17I", data[:68])
    ncolors = struct.unpack(">I", data[76:80])[0]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32) or depth < 24:
        raise RuntimeError("unexpected xwd format: depth %d, %d bits" % (depth, bits_per_pixel))
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    shifts = [(mask & -mask).bit_length() - 1 for mask in (red_mask, green_mask, blue_mask)]
    out = bytearray(width * height * 3)
    if step == 4 and all(s % 8 == 0 for s in shifts):
        # The usual case: whole bytes per channel, so each channel is one strided slice.
        indices = [s // 8 if byte_order == 0 else 3 - s // 8 for s in shifts]
        for y in range(height):
            row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
            base = y * width * 3
            for channel, index in enumerate(indices):
                out[base + channel: base + width * 3: 3] = row[index::4]
        return Screenshot(width, height, bytes(out))
    order = "little" if byte_order == 0 else "big"
    for y in range(height):
        row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        for x in range(width):
            value = int.from_bytes(row[x * step:(x + 1) * step], order)
            i = (y * width + x) * 3
            out[i] = (value >> shifts[0]) & 0xFF
            out[i + 1] = (value >> shifts[1]) & 0xFF
            out[i + 2] = (value >> shifts[2]) & 0xFF
    return Screenshot(width, height, bytes(out))


class PrivateDisplay:
    """An Xvfb server of its own, so windows of journeys run side by side never cover each other.

    The server picks a free display number itself (-displayfd), which avoids the race of two
    runs probing for the same free number at once.
    """

    def __init__(self, screen="1024x768x24"):
        self.screen = screen
        self.process = None
        self.name = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                byte = pipe.read(1)
                if not byte:
                    raise RuntimeError("Xvfb ended before it named its display")
                number += byte
        self.name = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.name
        return self

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)


class Game:
    """The real executable in a window of the current X display, with its own data folder."""

    def __init__(self, data_home, executable=None, env=None, settle=0.4):
        self.data_home = data_home
        self.executable = executable or os.environ["TOBIRANDO_EXECUTABLE"]
        self.extra_env = env or {}
        self.settle = settle
        self.process = None
        self.view = None  # the window, once it shows
        self.window = None
        self.width = 0
        self.height = 0
        self.log_path = os.path.join(data_home, "game-output.log")

    # --- life of the process -------------------------------------------------------------

    def start(self, timeout=30.0):
        os.makedirs(self.data_home, exist_ok=True)
        env = dict(os.environ)
        env["XDG_DATA_HOME"] = self.data_home
        env.setdefault("ALSOFT_DRIVERS", "null")
        for key, value in self.extra_env.items():
            if value is None:
                env.pop(key, None)  # None takes a variable away, e.g. LC_ALL before a LANG
            else:
                env[key] = value
        # A file rather than a pipe: a pipe nobody reads would stall a talkative game.
        with open(self.log_path, "ab") as log:
            self.process = subprocess.Popen([self.executable], env=env, cwd=self.data_home,
                                            stdout=log, stderr=subprocess.STDOUT)
        self.view = tobirando_tools.Window.find(pid=self.process.pid, timeout=timeout,
                                                alive=lambda: self.process.poll() is None)
        if self.view is None:
            if self.process.poll() is not None:
                raise RuntimeError("the game ended at start with status %d: %s" %
                                   (self.process.returncode, self.output()))
            raise RuntimeError("no window appeared within %.0f s" % timeout)
        self.window = self.view.id
        self.width, self.height = self.view.width, self.view.height
        self.wait(1.5)  # the first screen draws
        return self

    def wait_exit(self, timeout=10.0):
        """The exit status once the process ends by itself; None if it is still running."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self, sig=signal.SIGKILL):
        if self.process and self.process.poll() is None:
            self.process.send_signal(sig)
            self.process.wait(timeout=10)

    def place(self, x, y):
        """Moves the window to screen pixel (x, y), so two games side by side do not overlap."""
        _run("xdotool", "windowmove", "--sync", self.window, str(x), str(y))

    def close_window(self):
        _run("xdotool", "windowclose", self.window, check=False)

    def output(self):
        try:
            with open(self.log_path, "rb") as log:
                return log.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.kill()

    # --- what a player does --------------------------------------------------------------

    def to_window(self, x, y):
        """Design units (origin bottom-left) to window pixels (origin top-left), Fit policy."""
        return self.view.to_window(x, y)

    def _move(self, x, y):
        self.view.move_pointer(x, y)

    def tap(self, x, y, settle=None):
        self._move(x, y)
        time.sleep(0.05)
        _run("xdotool", "mousedown", "1")
        time.sleep(0.08)
        _run("xdotool", "mouseup", "1")
        self.wait(self.settle if settle is None else settle)

    def swipe(self, x0, y0, x1, y1, steps=6, settle=None):
        self._move(x0, y0)
        time.sleep(0.05)
        _run("xdotool", "mousedown", "1")
        time.sleep(0.07)
        for i in range(1, steps + 1):
            t = i / steps
            self._move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            time.sleep(0.03)
        _run("xdotool", "mouseup", "1")
        self.wait(self.settle if settle is None else settle)

    def key(self, *names, settle=None):
        """Presses and releases each key in turn ("Down", "Return", "shift+Right", "Next").

        Through the XTEST extension, as a real keyboard would: without a window manager the
        keyboard follows the pointer, so the pointer is put over the window first.
        """
        self._move(DESIGN_WIDTH / 2, DESIGN_HEIGHT / 2)
        for name in names:
            _run("xdotool", "key", name)
            time.sleep(0.05)
        self.wait(self.settle if settle is None else settle)

    WHEEL_BUTTONS = {"up": "4", "down": "5", "left": "6", "right": "7"}

    def wheel(self, direction, settle=None):
        """One notch of the wheel ("up", "down") or of sideways scrolling ("left", "right")."""
        self._move(DESIGN_WIDTH / 2, DESIGN_HEIGHT / 2)
        _run("xdotool", "click", self.WHEEL_BUTTONS[direction])
        self.wait(self.settle if settle is None else settle)

    def wait(self, seconds):
        time.sleep(seconds)

    def wait_until(self, seen, timeout=8.0, what="the expected picture"):
        """Screenshots until seen(shot) holds; the last one is returned, or AssertionError."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            if seen(shot):
                return shot
            if time.monotonic() > deadline:
                raise AssertionError("%s did not show within %.0f s" % (what, timeout))
            time.sleep(0.2)

    def wait_still(self, at_least=0.0, timeout=10.0):
        """Waits until two screenshots a moment apart are the same: a flip or a move is over.

        Under load a 1 s flip can take longer in real time than planned; this waits for the
        picture itself rather than trusting the clock. Never use it on a screen that keeps
        moving (the solved overlay's particles).
        """
        self.wait(at_least)
        deadline = time.monotonic() + timeout
        previous = self.screenshot().rgb
        while time.monotonic() < deadline:
            time.sleep(0.15)
            current = self.screenshot().rgb
            if current == previous:
                return
            previous = current
        raise AssertionError("the window was still changing after %.0f s" % timeout)

    # --- what a player sees --------------------------------------------------------------

    def screenshot(self):
        data = subprocess.run(["xwd", "-silent", "-id", self.window], check=True,
                              capture_output=True).stdout
        return _decode_xwd(data)

    def pixel(self, x, y, shot=None):
        shot = shot or self.screenshot()
        return shot.at(*self.to_window(x, y))


def settings_path(data_home):
    return os.path.join(data_home, "tobirando", "UserDefault.xml")


def read_settings(data_home):
    """The stored settings as a dict of key to text; raises if the file does not parse."""
    return tobirando_tools.read_settings(settings_path(data_home))


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def pack_table(levels_tool=None):
    """Rows of `tobirando-levels --packs`: name, level count and stored keys of every pack."""
    return tobirando_tools.pack_table(levels_tool or os.environ["TOBIRANDO_LEVELS_TOOL"])
