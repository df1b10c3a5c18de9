"""Player journeys through the game's web page in headless Chromium.

Usage: page_journeys.py PAGE_FOLDER NAME [--shots FOLDER]

Runs one journey and exits 0 if it held. Each journey opens the page in a fresh browser profile
(empty storage) and judges the game only from outside: pixels of the window at known design
positions, the texts the page rasterised, and the browser's local storage. Screenshots of every
screen go to the shots folder.
"""

import argparse
import os
import re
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
    "en": ["Tobirando", "Relax Mode", "Challenge Mode", "Android version", "【English】"],
    "ja": ["とびらんど", "リラックス モード", "チャレンジ モード", "Android 版",
           "【日本語】"],
}
FLIP = 1.0
# The title's language switch, the last of its four menu lines (88 design units apart).
TITLE_LANGUAGE = (400, 684 - 2 * 88)


def title_shown(page, shot):
    """White text where the title's Challenge Mode belongs."""
    return count(shot, page, TITLE_CHALLENGE, 150, lambda c: min(c) > 200) > 100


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

    def back_to_title(self, page, label, board):
        """The browser's Back three times from a board (`board` names it in a failure): the
        level list, the pack list, then the title."""
        steps = [("levels", lambda shot: page_shown(page, shot, 0), board, "the level list"),
                 ("packs", lambda shot: arrow_shown(page, shot), "the level list",
                  "the pack list"),
                 ("title", lambda shot: not arrow_shown(page, shot) and title_shown(page, shot),
                  "the pack list", "the title")]
        for screen, shown, was, expected in steps:
            page.driver.back()
            time.sleep(FLIP)
            self.check(shown(self.save(page, "%s-%s" % (label, screen))),
                       "Back from %s did not show %s" % (was, expected))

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
        journey.check(title_shown(page, shot),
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
        journey.check(title_shown(page, shot),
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
        # A page has no end: going back from the title leaves the game running as it was.
        page.key("Escape", "Backspace", settle=0.5)
        journey.check(not page.stats().get("ended"), "Escape or Backspace ended the game")
        journey.check(differing(title, journey.save(page, "keys-title-after-back"), page,
                                (400, 640), (390, 630)) == 0,
                      "Escape and Backspace on the title changed what it shows")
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


# The title's Relax Mode item and language item in each further catalogue's language, as a
# browser set to it shows them on a first visit.
LANGUAGE_TITLES = {
    "de": ("Entspannt", "【Deutsch】"),
    "fr": ("Mode détente", "【Français】"),
    "es": ("Modo relax", "【Español】"),
    "zh-CN": ("休闲模式", "【简体中文】"),
}


def journey_languages(journey):
    """A browser set to another language the catalogues hold starts the page in it, every
    text drawn with the browser's fonts; one set to a language without a catalogue in English."""
    for language, (relax, item) in sorted(LANGUAGE_TITLES.items()) + [("pt-BR", (
            "Relax Mode", "【English】"))]:
        with journey.page(language) as page:
            journey.save(page, "language-%s-title" % language)
            shown = {entry["text"]: entry for entry in page.texts()}
            for text in (relax, item):
                journey.check(text in shown, "a %s browser's title did not draw %r (drew %s)" %
                              (language, text, sorted(shown)[:12]))
            for text, entry in shown.items():
                journey.check(entry["unknownGlyphs"] == 0, "%r has %d characters no font shows"
                              % (text, entry["unknownGlyphs"]))
            journey.no_problems(page)


def journey_looks(journey):
    """A browser that asks for more contrast and less motion gets both until the player
    chooses: the high-contrast ball on the board, both switches on in the settings."""
    media = {"prefers-contrast": "more", "prefers-reduced-motion": "reduce"}
    with journey.page("en", media=media) as page:
        journey.flip(page, TITLE_CHALLENGE)
        journey.flip(page, PACK_BASIC)
        journey.flip(page, level_cell(1))
        # A new player meets the lesson first.
        journey.pass_lesson(page, "looks")
        shot = journey.save(page, "looks-board")
        journey.check(near(shot.pixel(*BASIC_1_BALL), (0, 128, 128), 60),
                      "level 1 does not show the high-contrast look's teal ball: %s" %
                      (shot.pixel(*BASIC_1_BALL),))
        journey.flip(page, BOARD_GEAR)
        journey.save(page, "looks-settings")
        shown = {entry["text"] for entry in page.texts()}
        for text in ("High Contrast ON", "Less Motion ON"):
            journey.check(text in shown, "the settings do not show %r" % text)
def journey_phone(journey):
    """A phone held by a player: 390 x 844 at scale 3 with touch alone. A thumb resting on the
    screen never turns another finger's tap or swipe into something else, two fingers swiping at
    once move only what the first one touched, and level 1 is still solved at par."""
    with journey.page("en", width=390, height=844, scale=3, mobile=True) as page:
        title = journey.save(page, "phone-title")
        # A thumb rests low on the title while another finger taps Challenge Mode.
        page.fingers([{1: (400, 200)}, {1: (400, 200), 2: TITLE_CHALLENGE},
                      {1: (400, 200)}], settle=FLIP)
        shot = journey.save(page, "phone-title-two-fingers")
        journey.check(not arrow_shown(page, shot) and
                      differing(title, shot, page, TITLE_CHALLENGE, (300, 40)) < 20,
                      "a second finger's tap opened Challenge Mode while a thumb rested")
        for where in (TITLE_CHALLENGE, PACK_BASIC, level_cell(1)):
            page.fingers([{1: where}], settle=FLIP)
            page.wait_still()
        journey.pass_lesson(page, "phone")
        board = journey.save(page, "phone-board")
        journey.check(near(board.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                      "level 1 did not open by touch: %s" % (board.pixel(*BASIC_1_BALL),))

        first, last = BASIC_1_SOLUTION
        swipe = [first[0], ((first[0][0] + first[1][0]) / 2, first[0][1]), first[1]]
        # A thumb on the empty bottom row while another finger swipes the ball right: no move.
        rest = (700, 340)
        page.fingers([{1: rest}] + [{1: rest, 2: point} for point in swipe] + [{1: rest}],
                     settle=0.8)
        page.wait_still()
        shot = journey.save(page, "phone-board-thumb-resting")
        journey.check(differing(board, shot, page, (400, 640), (380, 380)) < 20,
                      "a swipe beside a resting thumb changed the board")
        # Two fingers at once: the first swipes the ball right, the second the top right block
        # down; only the ball's move happens.
        block = (700, 940)
        other = [block, (700, 840), (700, 740)]
        page.fingers([{1: swipe[0]}] + [{1: a, 2: b} for a, b in zip(swipe, other)], settle=0.8)
        page.wait_still()
        shot = journey.save(page, "phone-board-two-swipes")
        journey.check(near(shot.pixel(*last[0]), (255, 220, 0), 90) and
                      not near(shot.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                      "the first finger's swipe did not move the ball right")
        journey.check(differing(board, shot, page, block, (60, 60)) < 20,
                      "the second finger's swipe moved the top right block")
        page.fingers([{1: last[0]}, {1: ((last[0][0] + last[1][0]) / 2, 820)}, {1: last[1]}],
                     settle=0.6)
        page.wait_for(lambda: overlay_shown(page, page.screenshot()), timeout=10,
                      what="the solved overlay")
        record = page.storage().get(STORE + "recBasicPack", "")
        journey.check(record.startswith("3="),
                      "level 1 was not solved at par (%r): an ignored finger counted" % record)

        # Turned to landscape: the canvas follows at the phone's scale, the title fits.
        page.fingers([{1: SOLVED_NEXT}], settle=1.0)
        page.reload()
        page.resize(844, 390)
        time.sleep(0.5)
        page.wait_still()
        geometry = page.canvas_geometry()
        journey.check((geometry["width"], geometry["height"]) == (2532, 1170),
                      "the turned phone's canvas is %dx%d, not 2532x1170" %
                      (geometry["width"], geometry["height"]))
        shot = journey.save(page, "phone-landscape-title")
        journey.check(title_shown(page, shot),
                      "no Challenge Mode on the turned phone's title")
        page.resize(390, 844)
        time.sleep(0.5)
        page.wait_still()

        # The next start has no network at all: the kept page starts, the record is there.
        wait_kept(page)
        page.server.controls.offline = True
        page.reload()
        for where in (TITLE_CHALLENGE, PACK_BASIC):
            page.fingers([{1: where}], settle=FLIP)
            page.wait_still()
        journey.level_list_shows_1_solved_2_open(page, journey.save(page, "phone-offline-levels"))
        journey.no_problems(page)


def shown_message(page):
    return page.js("var m = document.getElementById('message');"
                   "return m.hidden ? '' : m.textContent")


def journey_loading(journey):
    """The page tells how far its download got, in the player's language; a file that fails or
    stalls is named, with a button that tries again and then starts the game."""
    from selenium.webdriver.common.by import By
    with journey.page("en", width=390, height=844, scale=3, mobile=True, opened=False) as page:
        # A slow network (2 s latency, 50 kB/s): the share shown grows as the bytes arrive.
        page.driver.execute_cdp_cmd("Network.enable", {})
        page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 2000, "downloadThroughput": 50000,
            "uploadThroughput": 50000})
        page.open(wait=False)
        shares = []
        deadline = time.time() + 90
        while time.time() < deadline:
            line = page.js("var p = document.getElementById('progress');"
                           "return p && !document.getElementById('loading').hidden ? "
                           "p.textContent : null")
            if line is None and page.js("return !!(window.Module && Module.loopStats && "
                                        "Module.loopStats.firstFrameMs)"):
                break
            if line and line not in shares:
                shares.append(line)
                if len(shares) == 3:
                    journey.save(page, "loading-progress", still=False)
            time.sleep(0.25)
        percentages = [int(m.group(1)) for m in
                       (re.search(r"^Loading… (\d+) %$", line) for line in shares) if m]
        journey.check(len(percentages) >= 3 and percentages == sorted(percentages) and
                      percentages[-1] > percentages[0],
                      "the loading share did not grow step by step: %s" % shares)
        journey.check(shown_message(page) == "", "the slow load ended in a message: %s" %
                      shown_message(page))

    with journey.page("en", width=390, height=844, scale=3, mobile=True, opened=False,
                      before_load="window.tobirandoStallMs = 2000;") as page:
        # The program's file fails once: it is named, and a second try starts the game.
        page.server.controls.faults = {r"\.wasm$": {"kind": "status", "status": 503}}
        page.open(wait=False)
        page.wait_for(lambda: shown_message(page), timeout=30, what="a message on the failure")
        line = shown_message(page)
        wasm = [name for name in os.listdir(page.folder) if name.endswith(".wasm")][0]
        journey.check("the game\u2019s program" in line and wasm in line and "503" in line,
                      "the failure names not the program's file and the answer: %r" % line)
        journey.save(page, "loading-failed", still=False)
        page.driver.find_element(By.CSS_SELECTOR, "#message button").click()
        page.wait_first_picture()

        # The pictures stall after their first bytes: named as stalled, and tried again.
        page.server.controls.faults = {r"\.data$": {"kind": "stall", "seconds": 6}}
        page.forget_downloads()
        page.open(wait=False)
        page.wait_for(lambda: shown_message(page), timeout=30, what="a message on the stall")
        line = shown_message(page)
        journey.check("pictures and sounds" in line and "nothing arrived for 2 seconds" in line,
                      "the stall is not told as one: %r" % line)
        journey.save(page, "loading-stalled", still=False)
        page.driver.find_element(By.CSS_SELECTOR, "#message button").click()
        page.wait_first_picture()
        journey.check(page.js("return document.documentElement.lang") == "en" and
                      page.driver.title == "Tobirando", "the English page is not called so")

    with journey.page("ja", width=390, height=844, scale=3, mobile=True, opened=False) as page:
        page.server.controls.faults = {r"\.js$": {"kind": "status", "status": 404}}
        page.open(wait=False)
        page.wait_for(lambda: shown_message(page), timeout=30, what="a message on the failure")
        line = shown_message(page)
        journey.check("ゲームのスクリプト" in line and "404" in line,
                      "the Japanese failure does not name the script: %r" % line)
        journey.check(page.js("return document.documentElement.lang") == "ja" and
                      page.driver.title == "とびらんど", "the Japanese page is not called so")
        journey.save(page, "loading-failed-ja", still=False)
        button = page.driver.find_element(By.CSS_SELECTOR, "#message button")
        journey.check(button.text == "もう一度", "the retry button says %r" % button.text)
        button.click()
        page.wait_first_picture()
        journey.title_texts(page, "ja")


def journey_noscript(journey):
    """With scripts off, the page says so where it can be read."""
    with journey.page("en", opened=False) as page:
        page.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        page.open(wait=False)
        time.sleep(1.0)
        shot = journey.save(page, "noscript", still=False)
        light = count(shot, page, (400, 640), 380, lambda c: min(c) > 150)
        journey.check(light > 200, "no readable text on the page with scripts off (%d light "
                      "pixels)" % light)


def page_version(page):
    return page.js("return window.Module ? Module.pageVersion : null")


def wait_kept(page):
    """Waits until the service worker controls the page and keeps this build's files."""
    page.wait_for(lambda: page.js(
        "return !!navigator.serviceWorker.controller"), timeout=30,
        what="the service worker to take the page")
    version = page_version(page)
    page.wait_for(lambda: page.driver.execute_async_script(
        "var done = arguments[arguments.length - 1];"
        "caches.keys().then(function (k) { done(k.join(' ')); });") == "tobirando-" + version,
        timeout=30, what="one cache, of this build (%s)" % version)


def rebuilt_page(page_folder, into):
    """The same program rebuilt with a change of a line: a page of another version."""
    import subprocess
    program = os.path.join(os.path.dirname(os.path.abspath(page_folder)), "program")
    copy = os.path.join(into, "program")
    shutil.copytree(program, copy)
    with open(os.path.join(copy, "tobirando.js"), "a") as f:
        f.write("\n// rebuilt\n")
    folder = os.path.join(into, "page")
    assemble = os.path.join(HERE, "..", "..", "tools", "web", "assemble")
    subprocess.run([sys.executable, assemble, copy, folder, "--source",
                    os.path.join(HERE, "..", "..")], check=True, stdout=subprocess.DEVNULL)
    return folder


def journey_install(journey):
    """The page installs as an app (no installability errors), starts with no network after
    the first visit, and takes a rebuilt page whole at the next start."""
    import tempfile
    with journey.page("en", width=390, height=844, scale=3, mobile=True) as page:
        wait_kept(page)
        first = page_version(page)
        errors = page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        journey.check(errors.get("installabilityErrors") == [],
                      "Chromium finds the page not installable: %s" % errors)
        manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
        journey.check(not manifest.get("errors"), "the manifest has errors: %s" %
                      manifest.get("errors"))

        # No network at all: the kept page starts and plays.
        page.server.controls.offline = True
        page.reload()
        journey.check(page_version(page) == first, "the offline start is not the kept page")
        journey.flip(page, TITLE_CHALLENGE)
        journey.check(arrow_shown(page, journey.save(page, "install-offline-packs")),
                      "the offline page did not open the pack list")

        # The page rebuilt on the server: the next start takes it, every file of it.
        with tempfile.TemporaryDirectory(prefix="tobirando-rebuilt-") as into:
            rebuilt = rebuilt_page(page.folder, into)
            page.server.serve(rebuilt)
            page.server.controls.offline = False
            del page.server.controls.requests[:]
            page.reload()
            second = page_version(page)
            journey.check(second and second != first,
                          "the start after a rebuild ran the old page %s" % second)
            old = set(os.listdir(page.folder)) - set(os.listdir(rebuilt))
            mixed = [name for name in page.server.controls.requests if name in old]
            journey.check(not mixed, "the rebuilt page asked for the old build's %s" % mixed)
            wait_kept(page)
            page.server.controls.offline = True
            page.reload()
            journey.check(page_version(page) == second,
                          "offline after the update, the page is %s, not %s" %
                          (page_version(page), second))
            journey.save(page, "install-offline-after-update")
            journey.no_problems(page)


def notice(page):
    return page.js("var n = document.getElementById('notice');"
                   "return n.hidden ? '' : n.textContent")


def journey_back(journey):
    """The browser's Back goes back one screen as Escape does, down to the title, and leaves the
    page from there; the tab's title and the page's language follow the game's."""
    with journey.page("en", width=390, height=844, scale=3, mobile=True) as page:
        journey.check(page.driver.title == "Tobirando" and
                      page.js("return document.documentElement.lang") == "en",
                      "the English game's tab is %r" % page.driver.title)
        for where in (TITLE_CHALLENGE, PACK_BASIC, level_cell(1)):
            page.fingers([{1: where}], settle=FLIP)
            page.wait_still()
        journey.pass_lesson(page, "back")
        journey.check(near(page.pixel(*BASIC_1_BALL), (255, 220, 0), 90), "level 1 is not open")
        journey.back_to_title(page, "back", "the board")
        journey.check(page.driver.current_url.startswith(page.server.url),
                      "Back left the page before the title")
        # The game's own way back to the title leaves no entry of the page's behind.
        page.fingers([{1: TITLE_CHALLENGE}], settle=FLIP)
        page.wait_still()
        page.fingers([{1: CORNER_BACK}], settle=FLIP)
        page.wait_still()
        # The language switch on the title goes round every catalogue's language; the tab and
        # the document follow it to Japanese.
        for _ in range(6):
            page.fingers([{1: TITLE_LANGUAGE}], settle=0.5)
            if page.driver.title == "とびらんど":
                break
        journey.check(page.driver.title == "とびらんど" and
                      page.js("return document.documentElement.lang") == "ja",
                      "after the switch to Japanese the tab is %r" % page.driver.title)
        page.driver.back()
        page.wait_for(lambda: not page.driver.current_url.startswith(page.server.url),
                      timeout=10, what="Back on the title to leave the page")


def journey_unsaved(journey):
    """Storage refused or full: one line on the title says progress will not be kept; the game
    plays on as before."""
    refused = ("Object.defineProperty(window, 'localStorage', {get: function () {"
               "throw new DOMException('The page may not store', 'SecurityError'); }});")
    full = ("Storage.prototype.setItem = function () {"
            "throw new DOMException('Full', 'QuotaExceededError'); };")
    for label, script in (("refused", refused), ("full", full)):
        with journey.page("en", width=390, height=844, scale=3, mobile=True,
                          before_load=script) as page:
            line = page.wait_for(lambda: notice(page), timeout=10,
                                 what="the notice with storage %s" % label)
            journey.check("Progress will not be kept this time" in line,
                          "the notice says %r" % line)
            journey.save(page, "storage-%s-title" % label)
            journey.flip(page, TITLE_CHALLENGE, touch=True)
            shot = journey.save(page, "storage-%s-packs" % label)
            journey.check(arrow_shown(page, shot) and not notice(page),
                          "with storage %s the pack list did not open or kept the notice" % label)
            page.fingers([{1: CORNER_BACK}], settle=FLIP)
            page.wait_still()
            journey.check(notice(page), "the notice did not come back on the title")
    with journey.page("en") as page:
        journey.check(not notice(page), "a page that may store shows the notice: %r" %
                      notice(page))


def journey_link(journey):
    """A link to a pack's level (#basic/1) opens its board over the level list, the pack list and
    the title, which Back walks down; a locked level's link opens its list, and a link to no
    level the title."""
    with journey.page("en", width=390, height=844, scale=3, mobile=True, opened=False) as page:
        page.open("#basic/1")
        shot = journey.save(page, "link-board")
        journey.check(near(shot.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                      "#basic/1 did not open level 1's board")
        journey.back_to_title(page, "link-back", "the linked board")

        # Each link opened as a new visit (from another page: a link within the running page
        # only changes its address).
        page.driver.get("about:blank")
        page.open("#basic/3")
        shot = journey.save(page, "link-locked")
        journey.check(page_shown(page, shot, 0) and
                      not near(shot.pixel(*BASIC_1_BALL), (255, 220, 0), 90),
                      "#basic/3, locked, did not leave its level list showing")
        for place in ("#basic/999", "#AB12CD"):
            page.driver.get("about:blank")
            page.open(place)
            shot = journey.save(page, "link-none")
            journey.check(not arrow_shown(page, shot) and title_shown(page, shot),
                          "%s opened something other than the title" % place)
        journey.no_problems(page)


JOURNEYS = {
    "languages": journey_languages,
    "looks": journey_looks,
    "english": journey_english,
    "japanese": journey_japanese,
    "play": journey_play,
    "settings": journey_settings,
    "pages": journey_pages,
    "storage": journey_storage,
    "fit": journey_fit,
    "keyboard": journey_keyboard,
    "phone": journey_phone,
    "loading": journey_loading,
    "noscript": journey_noscript,
    "install": journey_install,
    "back": journey_back,
    "unsaved": journey_unsaved,
    "link": journey_link,
}


def run_named(journeys, program, description, prefix=""):
    """Runs the journey of `journeys` named on the command line (PAGE_FOLDER NAME [--shots
    FOLDER]); the exit status: 0 when it held, 1 when not or when there is no page, 77
    (skipped) without the browser, its driver or Emscripten. Its screenshots go under `prefix`
    + the name."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("page_folder")
    parser.add_argument("name", choices=sorted(journeys))
    parser.add_argument("--shots", default=os.path.join(os.getcwd(), "web-journeys"))
    args = parser.parse_args()
    for needed in (browser.CHROMIUM, browser.CHROMEDRIVER):
        if not os.access(needed, os.X_OK):
            print("%s: no %s; skipped" % (program, needed), file=sys.stderr)
            return SKIPPED
    if not shutil.which("em++"):
        print("%s: no Emscripten to build the page with; skipped" % program, file=sys.stderr)
        return SKIPPED
    if not os.path.isfile(os.path.join(args.page_folder, "index.html")):
        print("%s: no page in %s (tools/web/build builds it)" % (program, args.page_folder),
              file=sys.stderr)
        return 1
    started = time.monotonic()
    journey = Journey(prefix + args.name, args.page_folder, args.shots)
    try:
        journeys[args.name](journey)
    except Exception:
        traceback.print_exc()
        print("screenshots: %s" % journey.shots, file=sys.stderr)
        return 1
    print("%s: held in %.1f s (screenshots in %s)" % (args.name, time.monotonic() - started,
                                                        journey.shots))
    return 0


def main():
    return run_named(JOURNEYS, "page_journeys", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
