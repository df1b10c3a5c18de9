"""Journeys of the daily puzzle and codes through the game's web page in headless Chromium.

Usage: puzzle_page_journeys.py PAGE_FOLDER NAME [--shots FOLDER]

The page plays on a chosen day (the browser's clock is set forward before the page loads); the
daily puzzle's solution comes from the desktop build's tools (TOBIRANDO_LEVELS_TOOL).
"""

import os
import sys
import time

SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
try:
    from browser import near  # noqa: E402
    import page_journeys as pj  # noqa: E402
except ImportError as missing:
    print("puzzle_page_journeys: %s; skipped" % missing, file=sys.stderr)
    sys.exit(SKIPPED)
import puzzle_journeys as puzzles  # noqa: E402
from journeys import BASIC_1_BALL, CORNER_BACK, count, overlay_shown  # noqa: E402

STORE = pj.STORE

# Date.now() and new Date() of every document of the page, from now on, on the given day; the
# clock runs on from there.
FAKE_DAY = """
(function () {
  var RealDate = Date;
  var offset = new RealDate('%s').getTime() - RealDate.now();
  function FakeDate() {
    if (arguments.length === 0) return new RealDate(RealDate.now() + offset);
    return new (Function.prototype.bind.apply(RealDate, [null].concat([].slice.call(arguments))))();
  }
  FakeDate.prototype = RealDate.prototype;
  FakeDate.now = function () { return RealDate.now() + offset; };
  FakeDate.UTC = RealDate.UTC;
  FakeDate.parse = RealDate.parse;
  window.Date = FakeDate;
})();
"""


def set_day(page, date):
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                {"source": FAKE_DAY % (date + "T10:00:00")})
    page.reload()


def board_shown(page, shot):
    return count(shot, page, (400, 640), 60, puzzles.pale_green) > 300


def control(page, letter):
    """Ctrl with a letter, as the player presses it."""
    from selenium import webdriver
    from selenium.webdriver.common.keys import Keys
    webdriver.ActionChains(page.driver).key_down(Keys.CONTROL).send_keys(letter).key_up(
        Keys.CONTROL).perform()
    time.sleep(0.5)


def journey_daily(journey):
    """Wednesday's daily puzzle solved in the page; after a reload the daily screen still shows
    its stars, and the record is in the page's storage."""
    date = "2027-01-06"
    board = puzzles.daily_line(date)
    with journey.page() as page:
        set_day(page, date)
        journey.flip(page, puzzles.TITLE_DAILY)
        journey.save(page, "daily")
        page.tap(*puzzles.DAILY_PLAY_TODAY, settle=0.5)
        page.wait_for(lambda: board_shown(page, page.screenshot()), timeout=30,
                      what="the daily board")
        page.wait_still()
        journey.save(page, "daily-board")
        puzzles.play_solution(page, board, puzzles.solution_of(board["code"]), settle=0.6)
        page.wait_for(lambda: overlay_shown(page, page.screenshot()), timeout=10,
                      what="the solved overlay")
        record = page.storage().get(STORE + "dailyRecord", "")
        journey.check(record == date + ":3", "the page stored dailyRecord %r" % record)
        page.reload()
        journey.flip(page, puzzles.TITLE_DAILY)
        shot = journey.save(page, "daily-after-reload")
        journey.check(puzzles.day_stars(page, shot, 6, 4) > 12,
                      "after a reload day 6 shows no gold stars")
        journey.check(page.storage().get(STORE + "dailyRecord", "") == date + ":3",
                      "the record did not survive the reload")
        journey.no_problems(page)


def journey_codes(journey):
    """index.html#CODE opens on that board and Ctrl+C copies its code; Ctrl+V on the title plays
    a pasted code; a link opened into the running page plays its board; a bad code in the
    address gets its line and the title."""
    with journey.page() as page:
        page.driver.get(page.server.url + "index.html#0ZD-PAH")
        page.wait_first_picture()
        page.wait_for(lambda: board_shown(page, page.screenshot()), timeout=20,
                      what="the code's board")
        page.wait_still()
        shot = journey.save(page, "code-board")
        journey.check(near(shot.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                      "#0ZD-PAH did not open Basic Pack level 1's board")
        # Ctrl+C: the copy event the key raises carries the board's code.
        page.js("window.copiedText = null; document.addEventListener('copy', function (e) {"
                " window.copiedText = e.clipboardData.getData('text/plain'); });")
        control(page, "c")
        copied = page.js("return window.copiedText")
        journey.check(copied == "0ZD-PAH", "Ctrl+C put %r in the copy event" % copied)
        journey.flip(page, CORNER_BACK)
        # Ctrl+V on the title: the paste event brings the code copied above. Headless Chromium
        # keeps a clipboard of its own; where it has none, the paste event is made here as the
        # browser would make it.
        control(page, "v")
        try:
            page.wait_for(lambda: board_shown(page, page.screenshot()), timeout=4,
                          what="the board of a pasted code")
        except AssertionError:
            page.js("var data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
                    "document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data}));",
                    copied)
            page.wait_for(lambda: board_shown(page, page.screenshot()), timeout=20,
                          what="the board of a pasted code")
        page.wait_still()
        shot = journey.save(page, "pasted-board")
        journey.check(near(shot.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                      "the pasted code did not open Basic Pack level 1's board")
        journey.flip(page, CORNER_BACK)
        # Another link into the running page.
        page.js("window.location.hash = '#0zd pah'")
        page.wait_for(lambda: board_shown(page, page.screenshot()), timeout=20,
                      what="the board of a link opened into the page")
        page.wait_still()
        journey.save(page, "code-board-again")

        # A new load (the same address but for its '#' would only change the fragment).
        page.driver.get("about:blank")
        page.driver.get(page.server.url + "index.html#0ZD-PAJ")
        page.wait_first_picture()
        time.sleep(0.5)
        shot = journey.save(page, "bad-code")
        journey.check(not board_shown(page, shot), "a mistyped code opened a board")
        shown = [entry["text"] for entry in page.texts()]
        journey.check(any(text.startswith("This code is mistyped") for text in shown),
                      "no line said the code is mistyped (drew %s)" % shown[-6:])


JOURNEYS = {"daily": journey_daily, "codes": journey_codes}


def main():
    return pj.run_named(JOURNEYS, "puzzle_page_journeys", __doc__.splitlines()[0],
                        prefix="puzzles-")


if __name__ == "__main__":
    sys.exit(main())
