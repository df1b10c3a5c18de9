#!/usr/bin/env python3
# The idle benchmark's walk through the game, run inside Xvfb by bench/idle/run.
# Usage: walk.py SOURCE_ROOT SECONDS_PER_SCREEN
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = sys.argv[1]
IDLE = float(sys.argv[2])
sys.path.insert(0, os.path.join(ROOT, "tools", "python"))
import tobirando_tools  # noqa: E402  (thread counts and the window, shared with the journeys)
GAME = os.path.join(ROOT, "build-bench", "tobirando")
CLOSE = os.path.join(ROOT, "bench", "runloop", "close-window.py")
# The size the game's window opened at (its first start under this screen).
WINDOW = [0, 0]

# What the walk clicks, in design units; mapped into the window as the game fits its design
# area, whatever size the window opened at.
from tobirando_tools import (  # noqa: E402
    BACK_ARROW, BOARD_GEAR, CHALLENGE, LEVEL_1, PACKS, SETTINGS_BACK)
# Start-up alone is timed over this many starts: one start varies by tens of milliseconds.
STARTS = 7
# A flip lasts 1 s; a level load at most a few frames more.
SETTLE = 2.0


class Game:
    def __init__(self, every_frame):
        self.data = tempfile.mkdtemp()
        self.log_path = os.path.join(self.data, "frames.log")
        env = dict(os.environ, XDG_DATA_HOME=self.data, TOBIRANDO_FRAME_LOG="1",
                   ALSOFT_DRIVERS="null")
        if every_frame:
            env["TOBIRANDO_DRAW_EVERY_FRAME"] = "1"
        self.log = open(self.log_path, "w")
        self.started = time.monotonic_ns()
        self.process = subprocess.Popen([GAME], env=env, stdout=self.log,
                                        stderr=subprocess.DEVNULL)
        self.view = tobirando_tools.Window.find(name="^Tobirando$", timeout=60)
        if self.view is None:
            raise RuntimeError("the game showed no window within 60 s")
        self.window = self.view.id
        self.width, self.height = self.view.width, self.view.height
        WINDOW[:] = [self.width, self.height]

    def click(self, at):
        self.view.click(*at)

    def threads(self):
        return os.listdir(f"/proc/{self.process.pid}/task")

    def per_thread(self):
        """Per thread id: (CPU nanoseconds, voluntary switches); see tobirando_tools."""
        return tobirando_tools.per_thread(self.process.pid)

    def since(self, before):
        """CPU nanoseconds of all threads, and switches of the main thread and of all threads,
        since `before` (a per_thread())."""
        return tobirando_tools.since(self.process.pid, before)

    def rss_anon_kb(self):
        return tobirando_tools.status_kb(self.process.pid, "RssAnon")

    def frames_drawn(self):
        """Frames drawn so far, by the last frame-start line (0 before any)."""
        frames, _ = self.records()
        return frames[-1][2] if frames else 0

    def waits(self):
        """When the run loop woke from waiting for input, on the game's monotonic clock."""
        self.log.flush()
        with open(self.log_path) as f:
            return [int(line.split()[1]) for line in f if line.startswith("input-wait ")]

    def records(self):
        self.log.flush()
        frames, first = [], None
        with open(self.log_path) as f:
            for line in f:
                parts = line.split()
                if parts[:1] == ["frame-start"]:
                    frames.append((int(parts[1]), int(parts[5]), int(parts[7])))
                elif parts[:1] == ["first-frame"]:
                    first = int(parts[1])
        return frames, first

    def close(self):
        subprocess.call(["python3", CLOSE, self.window])
        self.process.wait(timeout=20)
        self.log.close()


def visit(game, click, name):
    """Clicks its way to a screen, settles, idles, and measures the idle and the way there."""
    since = time.monotonic_ns()
    if click:
        game.click(click)
    time.sleep(SETTLE)
    t0, before = time.monotonic_ns(), game.per_thread()
    drawn0 = game.frames_drawn()
    time.sleep(IDLE)
    t1, (cpu, main_switches, all_switches) = time.monotonic_ns(), game.since(before)
    frames, waits = game.records()[0], game.waits()
    idle = [f for f in frames if t0 <= f[0] <= t1]
    # A frame-start line carries the step before it: the longest over the way there and the idle.
    steps = [f[1] for f in frames if since < f[0] <= t1]
    seconds = (t1 - t0) / 1e9
    return {
        "screen": name,
        "cpu": 100.0 * cpu / 1e9 / seconds,
        "drawn": game.frames_drawn() - drawn0,
        "steps": len(idle),
        "waits": len([w for w in waits if t0 <= w <= t1]),
        "main_wakes": main_switches / seconds,
        "all_wakes": all_switches / seconds,
        "longest": max(steps) / 1e6 if steps else 0.0,
    }


def walk(every_frame):
    game = Game(every_frame)
    try:
        rows = [visit(game, None, "title")]
        rss_title = game.rss_anon_kb()
        rows.append(visit(game, CHALLENGE, "pack list"))
        rows.append(visit(game, PACKS["Basic Pack"], "level list"))
        rows.append(visit(game, LEVEL_1, "board"))
        rows.append(visit(game, BOARD_GEAR, "settings"))
        # Back to the pack list, then a level of every board kind, each loaded and left.
        longest_load = 0.0
        since = time.monotonic_ns()
        for at in (SETTINGS_BACK, BACK_ARROW, BACK_ARROW):
            game.click(at)
            time.sleep(SETTLE)
        for pack, at in PACKS.items():
            game.click(at)
            time.sleep(SETTLE)
            game.click(LEVEL_1)
            time.sleep(SETTLE + 1)
            game.click(BACK_ARROW)
            time.sleep(SETTLE)
            game.click(BACK_ARROW)
            time.sleep(SETTLE)
        frames, first = game.records()
        longest_load = max(f[1] for f in frames if f[0] > since) / 1e6
        rss = game.rss_anon_kb()
        start = (first - game.started) / 1e6 if first else float("nan")
        return rows, start, (rss_title, rss), longest_load
    finally:
        game.close()


def start_to_first_frame():
    """Starts the game alone (nothing polls the display meanwhile), waits for its first drawn
    frame and kills it; the start-up times of STARTS starts, in ms."""
    times = []
    for _ in range(STARTS):
        data = tempfile.mkdtemp()
        log_path = os.path.join(data, "frames.log")
        env = dict(os.environ, XDG_DATA_HOME=data, TOBIRANDO_FRAME_LOG="1",
                   ALSOFT_DRIVERS="null")
        with open(log_path, "w") as log:
            started = time.monotonic_ns()
            process = subprocess.Popen([GAME], env=env, stdout=log, stderr=subprocess.DEVNULL)
            first = None
            deadline = started + 20_000_000_000
            while first is None and time.monotonic_ns() < deadline:
                time.sleep(0.05)
                with open(log_path) as f:
                    for line in f:
                        if line.startswith("first-frame"):
                            first = int(line.split()[1])
            process.kill()
            process.wait()
        shutil.rmtree(data, ignore_errors=True)
        if first is not None:
            times.append((first - started) / 1e6)
    return times


def main():
    starts = start_to_first_frame()
    on_change, start_c, rss_c, load_c = walk(False)
    every, start_e, rss_e, load_e = walk(True)
    load = os.getloadavg()
    print(f"idle benchmark: {IDLE:.0f} s on each screen, {WINDOW[0]} x {WINDOW[1]} window under "
          f"Xvfb (load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}, "
          f"{os.cpu_count()} cores)")
    print()
    print("| screen | CPU % on change | CPU % every frame | frame steps / drawn on change | "
          "frame steps / drawn every frame | loop wake-ups / s on change | thread wake-ups / s "
          "(main, all) on change | longest step ms (on change / every) |")
    print("|---|---|---|---|---|---|---|---|")
    for c, e in zip(on_change, every):
        print(f"| {c['screen']} | {c['cpu']:.3f} | {e['cpu']:.2f} | {c['steps']} / {c['drawn']} | "
              f"{e['steps']} / {e['drawn']} | {(c['steps'] + c['waits']) / IDLE:.2f} | "
              f"{c['main_wakes']:.2f}, {c['all_wakes']:.1f} | "
              f"{c['longest']:.1f} / {e['longest']:.1f} |")
    print()
    if starts:
        print(f"start to first frame: median {statistics.median(starts):.0f} ms of {len(starts)} "
              f"starts (fastest {min(starts):.0f}, slowest {max(starts):.0f}); in the walks, "
              f"{start_c:.0f} ms on change, {start_e:.0f} ms every frame")
    else:
        print("start to first frame: the game drew no frame within 20 s")
    print(f"longest step while loading a level of every board kind: {load_c:.1f} ms / "
          f"{load_e:.1f} ms")
    print(f"RssAnon at the title: {rss_c[0] / 1024:.1f} MB / {rss_e[0] / 1024:.1f} MB; after every "
          f"screen and a level of every board kind: {rss_c[1] / 1024:.1f} MB / "
          f"{rss_e[1] / 1024:.1f} MB")


if __name__ == "__main__":
    main()
