"""Measures the game's web page in headless Chromium; prints figures, never passes or fails.

Usage: measure.py PAGE_FOLDER [SECONDS_STILL]

1. The download: every file the page loads, and the same gzip-compressed (as a server that
   compresses would send them).
2. Page load to the first drawn title: from the navigation's start to the first frame the game
   drew, over several loads in fresh profiles (the browser's caches empty).
3. The longest animation-frame callback (frame step, background work and all) along a journey:
   title, Challenge Mode, Basic Pack, level 1 solved by swipes; and the slowest level for the
   hint's direct search (Slash 5x5 Pack level 141) opened and its hint asked for at once, before
   the kind's table is built.
4. The browser's CPU time (every Chromium process) on the still title screen, against an empty
   page with the same canvas, over the same time.
"""

import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from browser import Page  # noqa: E402
from journeys import (BASIC_1_SOLUTION, PACK_BASIC, TITLE_CHALLENGE, TITLE_RELAX,  # noqa: E402
                      level_cell)

LOADS = 5
BOARD_HINT = (467, 173)
# The pack list's rows, Basic Pack first, one text line (86 design units) apart.
PACK_ROW = 86
SLASH_5X5_ROW = 5
SLOWEST_LEVEL = 141  # Slash 5x5 Pack: the direct hint search's slowest start (tests/web/sweep)


def kib(n):
    return "%.1f KiB" % (n / 1024.0)


def download(folder):
    print("1. download")
    total = compressed = 0
    # What a first visit loads: the page and the program's three content-named files.
    names = ["index.html"] + sorted(name for name in os.listdir(folder)
                                    if name.startswith("tobirando.") and
                                    name.endswith((".js", ".wasm", ".data")))
    for name in names:
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += len(data)
        compressed += packed
        print("   %-28s %11s  gzip %11s" % (name, kib(len(data)), kib(packed)))
    print("   %-28s %11s  gzip %11s   (targets: at most 4 MiB, 2 MiB compressed)" %
          ("total", kib(total), kib(compressed)))


def first_title(folder):
    print("2. page load to the first drawn title (%d loads, fresh profile each)" % LOADS)
    times = []
    for _ in range(LOADS):
        with Page(folder) as page:
            times.append(page.stats()["firstFrameMs"])
    print("   median %.0f ms (fastest %.0f, slowest %.0f)   (target: 1500 ms)" %
          (statistics.median(times), min(times), max(times)))


def journey_steps(folder):
    print("3. longest animation frame along the journey")
    with Page(folder) as page:
        # Past the lesson, which would stand before the first level of a new player.
        page.js("localStorage.setItem('tobirando.lessonSeen', '1');")
        page.reload()
        start = page.stats()
        page.tap(*TITLE_CHALLENGE, settle=1.0)
        page.wait_still()
        page.tap(*PACK_BASIC, settle=1.0)
        page.wait_still()
        page.tap(*level_cell(1), settle=1.0)
        page.wait_still()
        first, last = BASIC_1_SOLUTION
        page.swipe(*first[0], *first[1], settle=0.6)
        page.wait_still()
        page.swipe(*last[0], *last[1], settle=3.0)
        stats = page.stats()
        print("   title to level 1 solved: longest %.1f ms with a frame step, %.1f ms without; "
              "first frame step %.1f ms before that   (target: 100 ms)" %
              (stats["longestStepMs"], stats["longestOtherMs"], start["longestStepMs"]))

    # The slowest level for the direct search, opened in Relax Mode with its page remembered,
    # and the hint asked for as soon as the board is there.
    with Page(folder) as page:
        page.js("localStorage.setItem('tobirando.lessonSeen', '1');"
                "localStorage.setItem('tobirando.recSlashPackRelax', '='.repeat(150));"
                "localStorage.setItem('tobirando.lpSlashPack', '%d');" %
                ((SLOWEST_LEVEL - 1) // 20))
        page.reload()
        page.tap(*TITLE_RELAX, settle=1.0)
        page.wait_still()
        page.tap(PACK_BASIC[0], PACK_BASIC[1] - SLASH_5X5_ROW * PACK_ROW, settle=1.0)
        page.wait_still()
        before = page.stats()["longestStepMs"]
        page.tap(*level_cell((SLOWEST_LEVEL - 1) % 20 + 1), settle=1.05)
        page.tap(*BOARD_HINT, settle=2.0)
        page.wait_still(timeout=30)
        stats = page.stats()
        print("   Slash 5x5 Pack level %d opened and hinted at once: longest %.1f ms "
              "(before opening it: %.1f ms)" % (SLOWEST_LEVEL, stats["longestStepMs"], before))


def browser_cpu(profile):
    """User and system time, in seconds, of every process of the browser using the profile."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                command = f.read().decode(errors="replace")
            if "chromium" not in command and "chrome" not in command:
                continue
            # Child processes do not repeat the profile; they hang from the browser's process.
            if profile not in command and not descends_from(pid, profile):
                continue
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            continue
    return total / ticks


def descends_from(pid, profile):
    for _ in range(6):
        try:
            with open("/proc/%s/stat" % pid) as f:
                pid = f.read().rsplit(")", 1)[1].split()[1]
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if profile in f.read().decode(errors="replace"):
                    return True
        except (OSError, IndexError):
            return False
    return False


def still_cpu(folder, seconds):
    print("4. the browser's CPU over %d s on a still screen" % seconds)
    empty = tempfile.mkdtemp(prefix="tobirando-empty-page-")
    shutil.copy(os.path.join(HERE, "empty.html"), os.path.join(empty, "index.html"))
    # The same empty page listening for gamepads, as the game's page does: the browser then
    # polls the system's gamepads in its own process for as long as the page listens.
    pads = tempfile.mkdtemp(prefix="tobirando-empty-page-pads-")
    with open(os.path.join(HERE, "empty.html")) as f:
        page_text = f.read()
    listener = "  window.addEventListener('gamepadconnected', function () {});\n"
    with open(os.path.join(pads, "index.html"), "w") as f:
        f.write(page_text.replace("</script>", listener + "</script>"))
    results = {}
    for name, where in (("empty page with the canvas", empty),
                        ("the same, listening for pads", pads), ("the game's title", folder)):
        with Page(where) as page:
            time.sleep(3)  # the title rasterises the level numbers a few per frame at first
            page.wait_still()
            before = browser_cpu(page.profile)
            time.sleep(seconds)
            used = browser_cpu(page.profile) - before
            sleeping = page.js("return !!(Module.loopStats && Module.loopStats.sleeping)")
            results[name] = used
            print("   %-28s %5.1f %% of a core%s" %
                  (name, 100.0 * used / seconds,
                   "" if not name.startswith("the game") else
                   (", the loop asleep" if sleeping else ", the loop still taking frames")))
    game = results["the game's title"]
    listening = results["the same, listening for pads"]
    print("   target: the still title costs no more than the empty page listening for pads "
          "(the game listens for them too): %s" %
          ("held" if game <= listening * 1.1 + 0.002 * seconds else "missed"))
    shutil.rmtree(empty, ignore_errors=True)
    shutil.rmtree(pads, ignore_errors=True)


def main():
    folder = sys.argv[1]
    seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    load = os.getloadavg()
    print("web benchmark: headless Chromium (SwiftShader WebGL), 400 x 640 at ratio 1, "
          "load average %.2f %.2f %.2f, %d cores" % (load + (os.cpu_count(),)))
    download(folder)
    first_title(folder)
    journey_steps(folder)
    still_cpu(folder, seconds)


if __name__ == "__main__":
    main()
