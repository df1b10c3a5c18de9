#!/usr/bin/env python3
# The run-loop benchmark's drive through the real game, run by bench/runloop/run: screen flips and
# slides played with real mouse input, the frame log read afterwards for pacing, then a still
# stretch for wake-ups.
# Usage: drive.py SOURCE_ROOT ROUNDS STILL_SECONDS
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = sys.argv[1]
ROUNDS = int(sys.argv[2])
STILL = float(sys.argv[3])
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import player  # noqa: E402  (the game in a window of a private Xvfb, driven with xdotool)
from tobirando_tools import per_thread, since  # noqa: E402  (on player's path: thread counts)
import journeys as j  # noqa: E402  (design positions of buttons and cells)

CLOSE = os.path.join(ROOT, "bench", "runloop", "close-window.py")
INTERVAL_MS = 1000.0 / 60.0
ON_TIME_MS = 2.0
# A flip lasts 1 s; the next input comes just after it, so the game moves nearly all the time.
FLIP = j.FLIP + 0.1
# Opening a level also loads it, which may take a few frames more.
OPEN_LEVEL = j.FLIP + 0.4
# A slide across two cells takes about half a second.
SLIDE = 0.7
# Basic Pack level 1 "o..B......H...B.": the ball slides right against the block and back.
BALL_LEFT = (100, 940)
BALL_RIGHT = (500, 940)
# The sound device pauses three seconds after the last sound; the still stretch starts after.
QUIET = 4.0


def drive(game):
    """Plays ROUNDS rounds of flips and slides; returns their start and end (monotonic ns), the
    CPU nanoseconds the process used meanwhile, and when each action began."""
    actions = []

    def act(name, do, *args, settle):
        actions.append((time.monotonic_ns(), name))
        do(*args, settle=settle)

    t0, before = time.monotonic_ns(), per_thread(game.process.pid)
    for _ in range(ROUNDS):
        act("flip to the pack list", game.tap, *j.TITLE_CHALLENGE, settle=FLIP)
        act("flip to the level list", game.tap, *j.PACK_BASIC, settle=FLIP)
        act("flip to the board", game.tap, *j.level_cell(1), settle=OPEN_LEVEL)
        for _ in range(2):
            act("slide", game.swipe, *BALL_LEFT, *BALL_RIGHT, settle=SLIDE)
            act("slide", game.swipe, *BALL_RIGHT, *BALL_LEFT, settle=SLIDE)
        for _ in range(3):  # board, level list, pack list: back to the title
            act("flip back", game.tap, *j.CORNER_BACK, settle=FLIP)
    t1 = time.monotonic_ns()
    return t0, t1, since(game.process.pid, before)[0], actions


def during(actions, t):
    """The action under way at monotonic time t."""
    name = "before the first action"
    for started, what in actions:
        if started > t:
            break
        name = what
    return name


def still(game):
    """Sits on the title for STILL seconds once everything has come to rest."""
    time.sleep(QUIET)
    t0, before = time.monotonic_ns(), per_thread(game.process.pid)
    time.sleep(STILL)
    t1 = time.monotonic_ns()
    return t0, t1, since(game.process.pid, before)


def read_log(path):
    """The frame starts and ends of input waits in the order the loop logged them."""
    events = []
    with open(path, errors="replace") as f:
        for line in f:
            parts = line.split()
            if parts[:1] == ["frame-start"] and len(parts) >= 8:
                events.append(("frame", int(parts[1]), int(parts[3]), int(parts[5])))
            elif parts[:1] == ["input-wait"] and len(parts) >= 2:
                events.append(("wait", int(parts[1])))
    return events


def stretches(events, t0, t1):
    """Runs of frames with no wait for input between them, within [t0, t1]: the game moving.
    Each frame is (start, lateness, work of the frame before it), all in ns."""
    runs, run = [], []
    for event in events:
        if not t0 <= event[1] <= t1:
            continue
        if event[0] == "wait":
            if run:
                runs.append(run)
            run = []
        else:
            run.append(event[1:])
    if run:
        runs.append(run)
    return runs


def sleep_baseline(count=300):
    """How late a plain sleep to a deadline on the same grid wakes on this machine just now."""
    late = []
    due = time.monotonic_ns()
    for _ in range(count):
        due += int(INTERVAL_MS * 1e6)
        time.sleep(max(0, due - time.monotonic_ns()) / 1e9)
        late.append((time.monotonic_ns() - due) / 1e6)
    return late


def main():
    data = tempfile.mkdtemp(prefix="tobirando-runloop-")
    # Past the lesson, which would stand before the first level of a new player.
    os.makedirs(os.path.join(data, "tobirando"))
    with open(os.path.join(data, "tobirando", "UserDefault.xml"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<userDefaultRoot>\n'
                  '    <lessonSeen>1</lessonSeen>\n</userDefaultRoot>\n')
    load_before = os.getloadavg()
    try:
        with player.PrivateDisplay():
            env = dict(j.ENGLISH, TOBIRANDO_FRAME_LOG="1")
            game = player.Game(data, executable=os.path.join(ROOT, "build-bench", "tobirando"),
                               env=env)
            game.start()
            try:
                time.sleep(1.0)
                d0, d1, drive_cpu, actions = drive(game)
                s0, s1, (still_cpu, main_switches, all_switches) = still(game)
            finally:
                subprocess.call(["python3", CLOSE, game.window])
                status = game.wait_exit(timeout=20)
                game.kill()
            events = read_log(game.log_path)
            size = (game.width, game.height)
        baseline = sleep_baseline()
    finally:
        shutil.rmtree(data, ignore_errors=True)
    load_after = os.getloadavg()

    runs = stretches(events, d0, d1)
    # The first frame of a run follows a wait for input; every later one is paced by the loop.
    paced = [frame for run in runs for frame in run[1:]]
    firsts = [run[0] for run in runs]
    gaps = [(b[0] - a[0]) / 1e6 for run in runs for a, b in zip(run, run[1:])]
    # The work of a frame is logged with the frame after it.
    work = [frame[2] / 1e6 for run in runs for frame in run[1:]]
    missed = sum(max(0, round(gap / INTERVAL_MS) - 1) for gap in gaps)
    moving = sum((run[-1][0] - run[0][0]) / 1e9 + INTERVAL_MS / 1e3 for run in runs)
    driven = (d1 - d0) / 1e9
    lateness = [frame[1] / 1e6 for frame in paced]

    print(f"run-loop benchmark: {ROUNDS} rounds of flips and slides, then {STILL:.0f} s still on "
          f"the title; {size[0]} x {size[1]} window under Xvfb (load average "
          f"{load_before[0]:.2f} {load_before[1]:.2f} {load_before[2]:.2f} before, "
          f"{load_after[0]:.2f} {load_after[1]:.2f} {load_after[2]:.2f} after, "
          f"{os.cpu_count()} cores)")
    print()
    if not paced:
        print("  no paced frames in the log: did the game move at all?")
        return 1
    within = sum(1 for late in lateness if late <= ON_TIME_MS)
    lateness.sort()
    print(f"  moving:           {moving:.1f} s of {driven:.1f} s driven, in {len(runs)} stretches "
          f"of motion, {len(paced) + len(firsts)} frames")
    print(f"  on time:          {within} of {len(paced)} paced frames "
          f"({100.0 * within / len(paced):.1f} %) started within {ON_TIME_MS:.0f} ms of their "
          f"due time at 60 fps")
    print(f"  lateness:         mean {sum(lateness) / len(lateness):.2f} ms, 99th percentile "
          f"{lateness[int(0.99 * (len(lateness) - 1))]:.2f} ms, max {lateness[-1]:.2f} ms")
    # A gap is the work of the frame before it, the sleep, and the lateness of the wake-up.
    longest = sorted((((b[0] - a[0]) / 1e6, b[2] / 1e6, b[1] / 1e6, during(actions, a[0]))
                      for run in runs for a, b in zip(run, run[1:])), reverse=True)
    print(f"  frame gaps:       mean {sum(gaps) / len(gaps):.2f} ms; {missed} frame slots missed "
          f"({100.0 * missed / (len(gaps) + missed):.1f} %); longest while moving:")
    for gap, work_before, late, what in longest[:3]:
        print(f"                    {gap:.2f} ms in a {what} (the frame before it worked "
              f"{work_before:.2f} ms, then this one started {late:.2f} ms late)")
    print(f"  frame work:       mean {sum(work) / len(work):.2f} ms, max {max(work):.2f} ms "
          f"(step, events, sound)")
    first_late = sorted(frame[1] / 1e6 for frame in firsts)
    print(f"  first frames:     {len(firsts)} after a wake-up for input, started a mean "
          f"{sum(first_late) / len(first_late):.2f} ms (max {first_late[-1]:.2f} ms) after it")
    print(f"  CPU:              {100.0 * drive_cpu / 1e9 / driven:.1f} % of one core over the "
          f"drive, {100.0 * drive_cpu / 1e9 / moving:.1f} % per second of motion")
    still_seconds = (s1 - s0) / 1e9
    still_frames = sum(1 for e in events if e[0] == "frame" and s0 <= e[1] <= s1)
    still_waits = sum(1 for e in events if e[0] == "wait" and s0 <= e[1] <= s1)
    label = f"still {still_seconds:.0f} s:"
    print(f"  {label:<18}{still_frames} frame steps, {still_waits} ends of "
          f"waits ({(still_frames + still_waits) / still_seconds:.2f} loop wake-ups / s); "
          f"threads gave up the processor {main_switches / still_seconds:.2f} / s (main), "
          f"{all_switches / still_seconds:.2f} / s (all); CPU "
          f"{100.0 * still_cpu / 1e9 / still_seconds:.3f} %")
    print(f"  exit code after closing the window: {status}")
    base_within = sum(1 for late in baseline if late <= ON_TIME_MS)
    print(f"  machine baseline, plain sleep to the same grid: {base_within} of {len(baseline)} "
          f"({100.0 * base_within / len(baseline):.1f} %) within {ON_TIME_MS:.0f} ms, late by a "
          f"mean {sum(baseline) / len(baseline):.2f} ms, max {max(baseline):.2f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
