#!/usr/bin/env python3
"""The desktop window under a real window manager (openbox), as a player's desktop has one.

Usage: window_manager.py CASE   (CASE: stored-place, leave-full-screen)

Xvfb alone places every window where it asks; a window manager decides itself unless the window
asks for its place as a program-specified position before it is mapped. Each case runs a few
trials, since a window manager's answers depend on timing.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player  # noqa: E402

SCREEN = "1280x1024x24"
TRIALS = 3
# Where a player left the window: its client area, as the game stores it.
PLACE = {"windowX": "200", "windowY": "30", "windowWidth": "450", "windowHeight": "720"}
ENGLISH = {"LANG": "en_US.UTF-8", "LC_ALL": None, "LC_MESSAGES": None}


def seed(data_home, entries):
    folder = os.path.join(data_home, "tobirando")
    os.makedirs(folder, exist_ok=True)
    body = "".join("    <%s>%s</%s>\n" % (key, value, key) for key, value in entries.items())
    with open(os.path.join(folder, "UserDefault.xml"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<userDefaultRoot>\n%s'
                  '</userDefaultRoot>\n' % body)


def client_area(window):
    """The window's client area on the screen: x, y, width, height."""
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True,
                          text=True).stdout
    values = {}
    for line in info.splitlines():
        if ":" in line:
            key, _, value = line.strip().partition(":")
            values[key.strip()] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def settle_on(window, expected, timeout=5.0):
    """The client area once it stops changing (or equals `expected`) within the timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        now = client_area(window)
        if now == expected or now == last:
            if now == expected:
                return now
        last = now
        time.sleep(0.25)
    return last


def stored_place(data_home):
    settings = player.read_settings(data_home)
    return tuple(int(settings.get(key, "-1")) for key in
                 ("windowX", "windowY", "windowWidth", "windowHeight"))


def expected_place():
    return tuple(int(PLACE[key]) for key in ("windowX", "windowY", "windowWidth", "windowHeight"))


def case_stored_place(folder, trial):
    """A window left at 200,30 opens there again, at the size it had."""
    data_home = os.path.join(folder, "stored-%d" % trial)
    seed(data_home, dict(PLACE, langJpn="0", lessonSeen="1"))
    with player.Game(data_home, env=ENGLISH) as game:
        got = settle_on(game.window, expected_place())
        if got != expected_place():
            return "opened at %s, not %s" % (got, expected_place())
    return None


def case_leave_full_screen(folder, trial):
    """Started full screen, F11 brings the window back to its place and size, which stay stored."""
    data_home = os.path.join(folder, "full-%d" % trial)
    seed(data_home, dict(PLACE, fullScreen="1", langJpn="0", lessonSeen="1"))
    with player.Game(data_home, env=ENGLISH) as game:
        full = settle_on(game.window, (0, 0, 1280, 1024))
        if full != (0, 0, 1280, 1024):
            return "full screen was %s" % (full,)
        game.key("F11", settle=1.0)
        got = settle_on(game.window, expected_place())
        if got != expected_place():
            return "left full screen at %s, not %s" % (got, expected_place())
        game.wait(1.5)  # the placement settles and is stored
        if stored_place(data_home) != expected_place():
            return "stored %s after leaving full screen" % (stored_place(data_home),)
    return None


CASES = {"stored-place": case_stored_place, "leave-full-screen": case_leave_full_screen}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    case = CASES[sys.argv[1]]
    failures = []
    with tempfile.TemporaryDirectory(prefix="tobirando-wm-") as folder, \
            player.PrivateDisplay(SCREEN):
        manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            time.sleep(1.0)  # the manager takes the screen
            if manager.poll() is not None:
                print("openbox did not start", file=sys.stderr)
                return 1
            for trial in range(TRIALS):
                problem = case(folder, trial)
                if problem:
                    failures.append("trial %d: %s" % (trial + 1, problem))
        finally:
            manager.terminate()
            manager.wait(timeout=10)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
