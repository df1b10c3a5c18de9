"""Player journeys through the game's web page in headless Chromium.

Usage: page_journeys.py PAGE_FOLDER NAME [--shots FOLDER]

Runs one journey and exits 0 if it held. Each journey opens the page in a fresh browser profile
(empty storage) and judges the game only from outside: pixels of the window at known design
positions, the texts the page rasterised, and the browser's local storage. Screenshots of every
screen go to the shots folder.
"""

import argparse
import os
import shutil
import sys
import time
import traceback

# Skipped (77) where the browser and its driver could not be installed.
SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
try:
    import browser  # noqa: E402
    from browser import Page, near  # noqa: E402
except ImportError as missing:
    print("page_journeys: %s; skipped (tools/install-deps installs python3-selenium and "
          "python3-pil)" % missing, file=sys.stderr)
    sys.exit(SKIPPED)
# The design positions and pixel judgements are the desktop journeys' own: the same screens.
from journeys import (BASIC_1_BALL, BASIC_1_SOLUTION, BOARD_GEAR, CORNER_BACK, DIALOG_NO,  # noqa
                      LIST_GEAR, OVERLAY_BOUNCE, PACK_BASIC, SETTINGS_BACK, SETTINGS_BALL,
                      SETTINGS_CLEAR, SOLVED_NEXT, TITLE_CHALLENGE, TITLE_RELAX, arrow_shown,
                      count, dark, differing, goldish, level_cell, overlay_shown, page_shown)

# The settings store's items in the page: "<folder>.<key>", the folder being the game's.
STORE = "tobirando."

TITLE_TEXTS = {
    "en": ["Tobirando", "Relax Mode", "Challenge Mode", "Android version", "日本語/【English】"],
    "ja": ["とびらんど", "リラックス モード", "チャレンジ モード", "Android 版",
           "【日本語】/English"],
}
FLIP = 1.0


class Journey:
    def __init__(self, name, page_folder, shots):
        self.name = name
        self.page_folder = page_folder
        self.shots = os.path.join(shots, name)
        os.makedirs(self.shots, exist_ok=True)

    def page(self, language="en", **options):
        return Page(self.page_folder, language=language, **options)

    def save(self, page, label, still=True):
        # The solved overlay's particles never stop: that screen is taken as it is.
        if still:
            page.wait_still()
        shot = page.screenshot()
        shot.save(os.path.join(self.shots, label + ".png"))
        return shot

    def check(self, condition, message):
        if not condition:
            raise AssertionError(message)

    def flip(self, page, where, touch=False):
        """Taps a button that flips to another screen, and waits until the flip is over."""
        page.tap(*where, settle=FLIP, touch=touch)
        page.wait_still()

    def sleeps(self, page, what):
        """A still screen takes no animation frames: the loop waits for input."""
        page.wait_for(lambda: page.js("return Module.loopStats.sleeping"), timeout=10,
                      what="the loop to stop taking frames on %s" % what)
        before = page.stats()["steps"]
        time.sleep(1.0)
        after = page.stats()["steps"]
        self.check(after == before, "%d frame steps ran on %s, which is still" %
                   (after - before, what))

    def no_problems(self, page):
        """Nothing went to the browser's console as a warning or an error: sound blocked until
        the first tap stays silent, fonts and pictures load."""
        problems = page.problems()
        self.check(not problems, "the page reported problems:\n  " + "\n  ".join(problems))

    def title_texts(self, page, language):
        shown = {entry["text"]: entry for entry in page.texts()}
        for text in TITLE_TEXTS[language]:
            self.check(text in shown, "the title did not draw %r (drew %s)" %
                       (text, sorted(shown)[:12]))
            self.check(shown[text]["unknownGlyphs"] == 0,
                       "%r has %d characters no font could show" %
                       (text, shown[text]["unknownGlyphs"]))

    def pass_lesson(self, page, label):
        """The lesson a new player meets before the first level, when it shows (its tiny pale
        board below a black band where the big board's top row would be): skipped with Escape,
        and stored as seen."""
        shot = self.save(page, label + "-lesson")
        if not (near(shot.pixel(60, 700), (0, 0, 0), 30) and
                near(shot.pixel(320, 600), (204, 255, 204), 40)):
            return
        page.key("Escape", settle=FLIP)
        page.wait_still()
        # One item read alone: a journey may keep items the whole storage cannot be read with.
        self.check(page.js("return localStorage.getItem(arguments[0])", STORE + "lessonSeen")
                   == "1", "the skipped lesson was not stored as seen")

    def open_basic_level_1(self, page, label):
        self.flip(page, TITLE_CHALLENGE)
        self.save(page, label + "-packs")
        self.flip(page, PACK_BASIC)
        self.save(page, label + "-levels")
        self.flip(page, level_cell(1))
        self.pass_lesson(page, label)
        shot = self.save(page, label + "-board")
        self.check(near(shot.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                   "level 1 does not show the yellow ball top left: %s" %
                   (shot.pixel(*BASIC_1_BALL),))

    def solve_basic_level_1(self, page, label):
        first, last = BASIC_1_SOLUTION
        page.swipe(*first[0], *first[1], settle=0.6)
        page.wait_still()
        page.swipe(*last[0], *last[1], settle=0.6)
        page.wait_for(lambda: overlay_shown(page, page.screenshot()), timeout=10,
                      what="the solved overlay")
        time.sleep(OVERLAY_BOUNCE)
        shot = self.save(page, label + "-solved", still=False)
        self.check(overlay_shown(page, shot), "no solved overlay over the board")
        self.check(count(shot, page, (400, 960 - 53), 150, goldish) > 50,
                   "the solved overlay shows no gold stars")

    def level_list_shows_1_solved_2_open(self, page, shot):
        self.check(count(shot, page, level_cell(1), 60, goldish) > 30,
                   "level 1 shows no star on the level list")
        self.check(count(shot, page, level_cell(2), 60, goldish) == 0,
                   "level 2 shows a star before it is solved")
        self.check(count(shot, page, level_cell(2), 40, dark) > 10,
                   "level 2's number is not black (open)")
        self.check(count(shot, page, level_cell(3), 40, dark) == 0,
                   "level 3's number is black, but level 3 should be locked")


# --- the journeys ----------------------------------------------------------------------------


def journey_english(journey):
    with journey.page("en") as page:
        shot = journey.save(page, "en-title")
        journey.sleeps(page, "the title")
        journey.check(page.js("return Module.soundState ? Module.soundState().context : 'none'")
                      == "none", "the page made an audio context before any tap")
        journey.title_texts(page, "en")
        journey.check(count(shot, page, TITLE_CHALLENGE, 150, lambda c: min(c) > 200) > 100,
                      "no white text where Challenge Mode belongs")
        journey.no_problems(page)


def journey_japanese(journey):
    with journey.page("ja") as page:
        japanese = journey.save(page, "ja-title")
        journey.title_texts(page, "ja")
        journey.check(page.storage().get(STORE + "langJpn") == "1",
                      "a Japanese browser stored langJpn %r" %
                      page.storage().get(STORE + "langJpn"))
        journey.no_problems(page)
    with journey.page("en") as page:
        english = page.screenshot()
        for what, centre, half in (("title", (400, 1220), (300, 40)),
                                   ("Relax Mode", TITLE_RELAX, (330, 35)),
                                   ("Challenge Mode", TITLE_CHALLENGE, (330, 35))):
            changed = differing(japanese, english, page, centre, half)
            journey.check(changed > 100, "the %s text looks the same in Japanese and English "
                          "(%d pixels differ)" % (what, changed))


def journey_play(journey):
    """Challenge Mode, Basic Pack, level 1 solved at par by swipes, the overlay with its stars;
    then a reload keeps the record and the unlocked level."""
    with journey.page("en") as page:
        journey.save(page, "play-title")
        journey.open_basic_level_1(page, "play")
        journey.solve_basic_level_1(page, "play")
        # The taps let the page make sound; the board's three effects were decoded and played.
        sound = page.js("return Module.soundState()")
        journey.check(sound["context"] == "running" and sound["decoded"] == 3 and
                      sound["plays"] >= 2, "the sound effects did not play: %s" % sound)
        record = page.storage().get(STORE + "recBasicPack", "")
        journey.check(record.startswith("3="), "recBasicPack is %r, not starting 3=" % record)
        page.tap(*SOLVED_NEXT, settle=1.0)
        shot = journey.save(page, "play-next")
        journey.check(not overlay_shown(page, shot), "the overlay stayed after Next")
        journey.flip(page, CORNER_BACK)
        journey.level_list_shows_1_solved_2_open(page, journey.save(page, "play-levels-after"))
        journey.sleeps(page, "the level list")

        # A reload in the middle of play loses nothing that was written.
        page.reload()
        journey.check(page.storage().get(STORE + "recBasicPack", "").startswith("3="),
                      "the record is gone after a reload")
        journey.flip(page, TITLE_CHALLENGE)
        journey.flip(page, PACK_BASIC)
        journey.level_list_shows_1_solved_2_open(page, journey.save(page, "play-after-reload"))
        journey.flip(page, level_cell(2))
        journey.pass_lesson(page, "play-2")
        shot = journey.save(page, "play-level-2")
        # Level 2 ".B........Ho.B..": the ball on row 2, column 4.
        journey.check(near(shot.pixel(700, 540), (255, 220, 0), 90),
                      "level 2 did not open after the reload: %s" % (shot.pixel(700, 540),))
        journey.sleeps(page, "the board")
        journey.no_problems(page)


def journey_settings(journey):
    """The settings' ball colour reaches the board and stays after a reload; Clear Progress
    asks first."""
    with journey.page("en") as page:
        journey.open_basic_level_1(page, "settings")
        journey.flip(page, BOARD_GEAR)
        before = journey.save(page, "settings")
        # Another tab of the page writes an entry this one never read; its save must keep it.
        page.js("localStorage.setItem(arguments[0], '7')", STORE + "fromOtherTab")
        page.tap(*SETTINGS_BALL, settle=0.6)
        shot = journey.save(page, "settings-red")
        journey.check(page.storage().get(STORE + "fromOtherTab") == "7",
                      "the ball switch's save removed another tab's entry")
        journey.check(differing(before, shot, page, SETTINGS_BALL, (200, 40)) > 50,
                      "the ball switch looks the same after a tap")
        journey.check(page.storage().get(STORE + "ballFileName") == "ball_red.png",
                      "the ball switch stored %r" % page.storage().get(STORE + "ballFileName"))
        journey.flip(page, SETTINGS_BACK)
        ball = journey.save(page, "settings-board-red").pixel(*BASIC_1_BALL)
        journey.check(ball[0] > 180 and ball[1] < 150, "the board's ball is not red: %s" % (ball,))

        journey.flip(page, BOARD_GEAR)
        page.tap(*SETTINGS_CLEAR, settle=0.6)
        shot = journey.save(page, "settings-dialog")
        journey.check(near(shot.pixel(120, 900), (128, 128, 128), 12),
                      "no grey confirmation box: %s" % (shot.pixel(120, 900),))
        page.tap(*DIALOG_NO, settle=0.6)

        page.reload()
        journey.flip(page, TITLE_CHALLENGE)
        journey.flip(page, PACK_BASIC)
        journey.flip(page, level_cell(1))
        journey.pass_lesson(page, "settings-1")
        ball = journey.save(page, "settings-after-reload").pixel(*BASIC_1_BALL)
        journey.check(ball[0] > 180 and ball[1] < 150,
                      "the ball is not red after a reload: %s" % (ball,))
        journey.no_problems(page)


# Items another script of the same site may leave under the game's prefix: a zero character, in
# a value and in a name, lone surrogates and a megabyte. The game must move none of them and be
# moved by none.
HOSTILE_ITEMS = r"""
    var hostile = {
        'aNote': 'x\u0000y',
        'we\u0000ird': 'v',
        'lone': 'a\ud800b\udc00',
        'big': 'z'.repeat(1 << 20) + '\u0000end'
    };
"""


def storage_problems(page, expected_keys):
    """What is wrong with the hostile items and the set of the game's items, as texts."""
    return page.js(HOSTILE_ITEMS + """
        var prefix = arguments[0], expected = arguments[1], wrong = [];
        Object.keys(hostile).forEach(function (k) {
            if (localStorage.getItem(prefix + k) !== hostile[k]) wrong.push(JSON.stringify(k) + ' changed');
        });
        var present = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var name = localStorage.key(i);
            if (name.indexOf(prefix) === 0 && !(name.slice(prefix.length) in hostile)) {
                present.push(name.slice(prefix.length));
            }
        }
        present.sort();
        if (JSON.stringify(present) !== JSON.stringify(expected.slice().sort())) {
            wrong.push('the items are ' + JSON.stringify(present).slice(0, 300) + ', not ' +
                       JSON.stringify(expected));
        }
        return wrong;
    """, STORE, expected_keys)


def item(page, key):
    """One of the game's items (page.storage() cannot carry lone surrogates across)."""
    return page.js("return localStorage.getItem(arguments[0])", STORE + key)


def journey_storage(journey):
    """Stored values holding a zero character, lone surrogates or a megabyte stay as they were
    and put no other item out of step; an item the browser refuses (its storage full) is refused
    alone, with one line on the console."""
    with journey.page("en") as page:
        own = sorted(k[len(STORE):] for k in page.storage() if k.startswith(STORE))
        page.js(HOSTILE_ITEMS + """
            var prefix = arguments[0];
            Object.keys(hostile).forEach(function (k) { localStorage.setItem(prefix + k, hostile[k]); });
            localStorage.setItem(prefix + 'nHint', '19');
            localStorage.removeItem(prefix + 'lastDay');
        """, STORE)
        # The next start grants the day's hint: nHint and lastDay written in one save.
        page.reload()
        expected = sorted(set(own) | {"nHint", "lastDay"})
        wrong = storage_problems(page, expected)
        journey.check(not wrong, "after the day's hint: " + "; ".join(wrong))
        journey.check(item(page, "nHint") == "20",
                      "the day's hint made %r of 19 hints" % item(page, "nHint"))

        journey.open_basic_level_1(page, "storage")
        journey.flip(page, BOARD_GEAR)
        page.tap(*SETTINGS_BALL, settle=0.6)
        journey.save(page, "storage-settings")
        # The lesson before the first level was skipped, and stored so.
        wrong = storage_problems(page, sorted(set(expected) | {"ballFileName", "lessonSeen"}))
        journey.check(not wrong, "after the ball switch: " + "; ".join(wrong))
        journey.check(item(page, "ballFileName") == "ball_red.png",
                      "the ball switch stored %r" % item(page, "ballFileName"))
        journey.no_problems(page)

        # The storage full: the day's hint changes nHint in place, which fits, and adds lastDay,
        # which does not. Only lastDay may be lost, and said so once.
        page.js("""
            var prefix = arguments[0];
            localStorage.setItem(prefix + 'nHint', '18');
            localStorage.removeItem(prefix + 'lastDay');
            var size = 1 << 20, n = 0;
            while (size >= 1) {
                try {
                    localStorage.setItem('filler' + n, 'f'.repeat(size));
                    ++n;
                } catch (e) {
                    size = Math.floor(size / 2);
                }
            }
        """, STORE)
        seen = len(page.problems())
        page.reload()
        journey.check(item(page, "nHint") == "19",
                      "with the storage full, nHint is %r, not 19" % item(page, "nHint"))
        journey.check(item(page, "lastDay") is None, "lastDay was stored in a full storage")
        said = page.problems()[seen:]
        journey.check(len(said) == 1 and "lastDay" in said[0],
                      "the refused item was not said in one line: %s" % said)
        journey.title_texts(page, "en")
        page.js("""
            for (var i = localStorage.length - 1; i >= 0; --i) {
                var name = localStorage.key(i);
                if (name.indexOf('filler') === 0) localStorage.removeItem(name);
            }
        """)


def journey_pages(journey):
    """A page turn in the level list by a swipe, and back by the other swipe."""
    with journey.page("en") as page:
        journey.flip(page, TITLE_RELAX)
        journey.flip(page, PACK_BASIC)
        first = journey.save(page, "pages-first")
        page.swipe(600, 700, 200, 700, settle=1.0)
        second = journey.save(page, "pages-second")
        for level in (1, 6, 20):
            journey.check(differing(first, second, page, level_cell(level), (50, 30)) > 20,
                          "the cell of level %d looks the same after the page turn" % level)
        page.swipe(200, 700, 600, 700, settle=1.0)
        back = journey.save(page, "pages-back")
        journey.check(differing(first, back, page, level_cell(1), (50, 30)) < 10,
                      "the first page did not come back")
        journey.no_problems(page)


def journey_fit(journey):
    """A finger works as the mouse does, and the canvas follows the window and its pixel
    ratio with the design area fitted and centred."""
    with journey.page("en", width=400, height=640) as page:
        geometry = page.canvas_geometry()
        journey.check((geometry["width"], geometry["height"]) == (400, 640),
                      "the canvas's buffer is %dx%d in a 400x640 window" %
                      (geometry["width"], geometry["height"]))
        page.resize(900, 600, scale=2)
        time.sleep(0.5)
        page.wait_still()
        geometry = page.canvas_geometry()
        journey.check((geometry["width"], geometry["height"]) == (1800, 1200),
                      "the canvas's buffer is %dx%d for 900x600 at ratio 2" %
                      (geometry["width"], geometry["height"]))
        shot = journey.save(page, "fit-wide")
        # Fit: 800 x 1280 design units into 900 x 600 CSS pixels, centred, black beside.
        journey.check(count(shot, page, TITLE_CHALLENGE, 150, lambda c: min(c) > 200) > 100,
                      "no white text where Challenge Mode belongs in the wide window")
        left_border = shot.at(20, 600)
        journey.check(near(left_border, (0, 0, 0), 10), "the border is not black: %s" %
                      (left_border,))
        journey.flip(page, TITLE_CHALLENGE, touch=True)
        shot = journey.save(page, "fit-packs-by-touch")
        journey.check(differing(shot, page.screenshot(), page, (400, 640), (10, 10)) == 0,
                      "the pack list is still moving")
        journey.check(count(shot, page, PACK_BASIC, 200, lambda c: min(c) > 200) > 50,
                      "a finger's tap on Challenge Mode did not open the pack list")
        journey.no_problems(page)


def journey_keyboard(journey):
    """The desktop's keys where a browser has them: Down and Enter through the menus, Shift+Right,
    Space and Down solving level 1 at par, Enter for Next, Escape back, the wheel and Page Down
    turning pages, S for the settings."""
    with journey.page("en") as page:
        title = journey.save(page, "keys-title")
        page.key("ArrowDown", settle=0.3)
        shot = journey.save(page, "keys-title-focus")
        journey.check(differing(title, shot, page, TITLE_CHALLENGE, (340, 45)) > 100,
                      "no focus frame around Challenge Mode after Down")
        page.key("Enter", settle=FLIP)
        journey.check(arrow_shown(page, journey.save(page, "keys-packs")),
                      "Enter on Challenge Mode opened no pack list")
        page.key("Enter", settle=FLIP)  # the focus starts on Basic Pack
        journey.check(page_shown(page, journey.save(page, "keys-levels"), 0),
                      "the Basic Pack's level list is not on page 1")
        page.key("Enter", settle=FLIP)  # the focus starts on level 1, the only open one
        journey.pass_lesson(page, "keys")
        shot = journey.save(page, "keys-board")
        journey.check(near(shot.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                      "Enter on level 1 did not open its board")
        page.key("Shift+ArrowRight", settle=0.6)
        page.wait_still()
        page.key("Space", "ArrowDown", settle=0.6)
        page.wait_for(lambda: overlay_shown(page, page.screenshot()), timeout=10,
                      what="the solved overlay")
        journey.check(page.storage().get(STORE + "recBasicPack", "").startswith("3="),
                      "level 1 solved by keys at par was not stored")
        time.sleep(OVERLAY_BOUNCE)
        page.key("Enter", settle=1.0)  # the overlay's Next
        shot = journey.save(page, "keys-next")
        journey.check(near(shot.pixel(700, 540), (255, 220, 0), 90),
                      "Enter on the overlay did not go on to level 2")
        page.key("Escape", settle=0.5)
        journey.check(page_shown(page, journey.save(page, "keys-levels-back"), 0),
                      "Escape on the board did not show the list")
        page.wheel(1, settle=0.8)
        journey.check(page_shown(page, journey.save(page, "keys-levels-wheel"), 1),
                      "the wheel turned no page")
        page.key("PageDown", settle=0.8)
        journey.check(page_shown(page, journey.save(page, "keys-levels-page-down"), 2),
                      "Page Down turned no page")
        page.key("s", settle=FLIP)
        shot = journey.save(page, "keys-settings")
        journey.check(near(shot.pixel(*SETTINGS_BALL), (255, 220, 0), 90),
                      "S on the level list opened no settings")
        journey.no_problems(page)


JOURNEYS = {
    "english": journey_english,
    "japanese": journey_japanese,
    "play": journey_play,
    "settings": journey_settings,
    "pages": journey_pages,
    "storage": journey_storage,
    "fit": journey_fit,
    "keyboard": journey_keyboard,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page_folder")
    parser.add_argument("name", choices=sorted(JOURNEYS))
    parser.add_argument("--shots", default=os.path.join(os.getcwd(), "web-journeys"))
    args = parser.parse_args()
    for program in (browser.CHROMIUM, browser.CHROMEDRIVER):
        if not os.access(program, os.X_OK):
            print("page_journeys: no %s; skipped" % program, file=sys.stderr)
            return SKIPPED
    if not shutil.which("em++"):
        print("page_journeys: no Emscripten to build the page with; skipped", file=sys.stderr)
        return SKIPPED
    if not os.path.isfile(os.path.join(args.page_folder, "tobirando.wasm")):
        print("page_journeys: no page in %s (tools/web/build builds it)" % args.page_folder,
              file=sys.stderr)
        return 1
    started = time.monotonic()
    journey = Journey(args.name, args.page_folder, args.shots)
    try:
        JOURNEYS[args.name](journey)
    except Exception:
        traceback.print_exc()
        print("screenshots: %s" % journey.shots, file=sys.stderr)
        return 1
    print("%s: held in %.1f s (screenshots in %s)" % (args.name, time.monotonic() - started,
                                                        journey.shots))
    return 0


if __name__ == "__main__":
    sys.exit(main())
