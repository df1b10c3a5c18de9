"""Player journeys through the real game: python3 journeys.py NAME runs one and exits 0 if it held.

Each journey gets its own X server and its own empty data folder, so journeys run side by side
never share a window or a settings file. The game is judged only from outside: pixels of its
window at known design positions, its exit status and the settings file it writes.
"""

import os
import shutil
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player  # noqa: E402
from player import Game, near  # noqa: E402

# Design positions (800 x 1280, origin bottom-left), from the screens' layout rules.
TITLE_RELAX = (400, 772)
TITLE_CHALLENGE = (400, 684)
PACK_BASIC = (400, 860)
CORNER_BACK = (67, 1213)          # the up arrow of the pack list, level list and board
LIST_GEAR = (733, 1213)
BOARD_GEAR = (600, 173)
BOARD_HINT = (467, 173)
SETTINGS_BACK = (70, 1240)
SETTINGS_CLEAR = (400, 753)
SETTINGS_BALL = (400, 640)
SETTINGS_SOUND = (400, 527)
DIALOG_NO = (240, 448)
DIALOG_YES = (560, 448)
SOLVED_NEXT = (560, 448)

# The lesson before a first level: three 3 x 3 boards of 160-unit cells from (160, 400), its
# "Next" (and on the last page "Play") button, and the strokes that win each board.
LESSON_NEXT = (656, 102)
LESSON_WINS = [
    [((240, 480), (400, 480))],                               # the ball right, to the edge
    [((560, 480), (560, 640)), ((240, 640), (400, 640))],     # a block up, then the ball
    [((240, 480), (400, 480))],                               # the ball into the slash
]

# Basic Pack level 1 "o..B......H...B." on a 4 x 4 board of 200-unit cells from (0, 240): the
# ball starts top left, goes right to the third column, then down into the hole.
BASIC_1_BALL = (100, 940)
BASIC_1_SOLUTION = [((100, 940), (330, 940)), ((500, 940), (500, 700))]
# Level 2 ".B........Ho.B..": the block of the top row drops onto the bottom one's, then the ball
# on row 2, column 4, goes left against it, into the hole.
BASIC_2_SOLUTION = [((300, 940), (300, 700)), ((700, 540), (470, 540))]

# The language comes from the locale; LC_ALL and LC_MESSAGES would take precedence over LANG.
ENGLISH = {"LANG": "en_US.UTF-8", "LC_ALL": None, "LC_MESSAGES": None}
JAPANESE = {"LANG": "ja_JP.UTF-8", "LC_ALL": None, "LC_MESSAGES": None}

FLIP = 1.0          # a screen flip takes 1 s
OVERLAY_BOUNCE = 1.0  # the solved overlay drops in and bounces twice after it first shows


def flip(game, where):
    """Taps a button that flips to another screen, and waits until the flip is over."""
    game.tap(*where, settle=FLIP)
    game.wait_still()


def level_cell(level):
    """Centre of a level's cell on the first page of the level list (levels from 1)."""
    j = level - 1
    return (80 + (j % 4 + 0.5) * 160, 240 + (5 - j // 4 - 0.5) * 160)


def count(shot, game, centre, half, seen):
    """How many window pixels in the square of `half` design units around `centre` satisfy seen."""
    x0, y0 = game.to_window(centre[0] - half, centre[1] + half)
    x1, y1 = game.to_window(centre[0] + half, centre[1] - half)
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if seen(shot.at(x, y)))


def dark(colour):
    return max(colour) < 90


def goldish(colour):
    r, g, b = colour
    return r > 180 and g > 120 and b < 100


def differing(first, second, game, centre, half):
    """Pixels that differ between two screenshots in the square around centre."""
    x0, y0 = game.to_window(centre[0] - half[0], centre[1] + half[1])
    x1, y1 = game.to_window(centre[0] + half[0], centre[1] - half[1])
    return sum(1 for y in range(y0, y1) for x in range(x0, x1)
               if not near(first.at(x, y), second.at(x, y), 30))


# Near the four corners of the solved overlay's square (80..720 by 320..960), where the
# particles seldom reach: any one point may still be covered by a passing star.
OVERLAY_CORNERS = [(110, 350), (690, 350), (110, 930), (690, 930)]


def arrow_shown(game, shot):
    """The up arrow in the top-left corner: the pack list, level list or board, not the title."""
    return count(shot, game, CORNER_BACK, 30, lambda c: max(c) > 80) > 100


def page_shown(game, shot, page, pages=8):
    """The level list's dot of that page is the white one (the dots lie 50 units apart)."""
    x = (800 - (pages - 1) * 50) / 2 + page * 50
    return near(game.pixel(x, 190, shot), (255, 255, 255), 30)


def overlay_shown(game, shot):
    """Most of the square's corners are dark: the overlay lies over the pale board."""
    dark_pixels = sum(count(shot, game, corner, 25, dark) for corner in OVERLAY_CORNERS)
    all_pixels = sum(count(shot, game, corner, 25, lambda c: True) for corner in OVERLAY_CORNERS)
    return dark_pixels > 0.6 * all_pixels


def play_basic_level_1(game, solution=BASIC_1_SOLUTION):
    """The two swipes of level 1's solution, until the solved overlay first shows."""
    first, last = solution
    game.swipe(*first[0], *first[1], settle=0.6)
    game.wait_still()
    game.swipe(*last[0], *last[1], settle=0.6)
    game.wait_until(lambda shot: overlay_shown(game, shot), timeout=10, what="the solved overlay")


class Journey:
    """What every journey shares: a data folder, a place for its screenshots, the checks."""

    def __init__(self, name):
        self.name = name
        base = os.environ.get("TOBIRANDO_E2E_OUTPUT") or tempfile.gettempdir()
        self.shots = os.path.join(base, "e2e-" + name)
        shutil.rmtree(self.shots, ignore_errors=True)
        os.makedirs(self.shots)
        self.data_home = os.path.join(self.shots, "data-home")
        os.makedirs(self.data_home)
        self.packs = player.pack_table()
        # The lesson opens before the first level of a fresh data folder only.
        self.lesson_seen = False

    def game(self, env):
        return Game(self.data_home, env=env)

    def save(self, game, label):
        shot = game.screenshot()
        shot.save_png(os.path.join(self.shots, label + ".png"))
        return shot

    def settings(self):
        return player.read_settings(self.data_home)

    def check(self, condition, message):
        if not condition:
            raise AssertionError(message)

    def check_records_whole(self):
        problems = player.progress_problems(self.settings(), self.packs)
        self.check(not problems, "progress records are not whole: %s" % problems)

    # --- steps shared by several journeys --------------------------------------------------

    def open_basic_level_1(self, game, label, lesson="skip"):
        flip(game, TITLE_CHALLENGE)
        self.save(game, label + "-packs")
        flip(game, PACK_BASIC)
        self.save(game, label + "-levels")
        flip(game, level_cell(1))
        if not self.lesson_seen:
            self.pass_lesson(game, label, lesson)
        shot = self.save(game, label + "-board")
        self.check(near(game.pixel(*BASIC_1_BALL, shot), (255, 220, 0), 90),
                   "level 1 does not show the yellow ball top left: %s" %
                   (game.pixel(*BASIC_1_BALL, shot),))

    def pass_lesson(self, game, label, how):
        """The lesson a new player meets before the first level: played through (each board
        won, then Next), or skipped with Escape; either way level 1 follows."""
        shot = self.save(game, label + "-lesson")
        # The tiny board is pale green where the big board would show its top row.
        self.check(near(game.pixel(60, 700, shot), (0, 0, 0), 30) and
                   near(game.pixel(320, 600, shot), (204, 255, 204), 40),
                   "no lesson board before the first level")
        if how == "play":
            for i, strokes in enumerate(LESSON_WINS):
                for start, end in strokes:
                    game.swipe(*start, *end, settle=0.5)
                    game.wait_still()
                self.save(game, "%s-lesson-%d-won" % (label, i + 1))
                game.tap(*LESSON_NEXT, settle=0.3)
                game.wait_still()
            self.save(game, label + "-lesson-scoring")
            game.tap(*LESSON_NEXT, settle=FLIP)
        else:
            game.key("Escape", settle=FLIP)
        game.wait_still()
        self.lesson_seen = True
        self.check(self.settings().get("lessonSeen") == "1", "the lesson was not stored as seen")

    def solve_basic_level_1(self, game, label):
        play_basic_level_1(game)
        game.wait(OVERLAY_BOUNCE)
        shot = self.save(game, label + "-solved")
        # The overlay's square is black at 80 %, over the pale board.
        self.check(overlay_shown(game, shot), "no solved overlay over the board")
        self.check(count(shot, game, (400, 960 - 53), 150, goldish) > 50,
                   "the solved overlay shows no gold stars")
        return shot

    def level_list_shows_1_solved_2_open(self, game, shot):
        self.check(count(shot, game, level_cell(1), 60, goldish) > 30,
                   "level 1 shows no star on the level list")
        self.check(count(shot, game, level_cell(2), 60, goldish) == 0,
                   "level 2 shows a star before it is solved")
        self.check(count(shot, game, level_cell(2), 40, dark) > 10,
                   "level 2's number is not black (open)")
        self.check(count(shot, game, level_cell(3), 40, dark) == 0,
                   "level 3's number is black, but level 3 should be locked")


# --- the journeys --------------------------------------------------------------------------


def first_run(journey, env, label):
    """Title, Challenge Mode, Basic Pack, level 1 solved, Next, back to the list and the title,
    Backspace."""
    game = journey.game(env)
    with game:
        title = journey.save(game, label + "-title")
        journey.open_basic_level_1(game, label, lesson="play")
        journey.solve_basic_level_1(game, label)
        game.tap(*SOLVED_NEXT, settle=1.0)
        shot = journey.save(game, label + "-next")
        journey.check(not overlay_shown(game, shot), "the overlay stayed after Next")
        flip(game, CORNER_BACK)
        shot = journey.save(game, label + "-levels-after")
        journey.level_list_shows_1_solved_2_open(game, shot)
        flip(game, CORNER_BACK)
        journey.save(game, label + "-packs-after")
        # Backspace goes back one screen: from the pack list to the title, and there it ends.
        game.key("BackSpace")
        game.wait_still()
        shot = journey.save(game, label + "-title-after")
        journey.check(not arrow_shown(game, shot), "Backspace on the pack list did not go back "
                      "to the title")
        journey.check(game.process.poll() is None, "Backspace on the pack list ended the game")
        game.key("BackSpace", settle=0.2)
        status = game.wait_exit(10)
        journey.check(status == 0, "Backspace on the title: exit status %r, output:\n%s" %
                      (status, game.output()))
    record = journey.settings().get("recBasicPack", "")
    journey.check(record.startswith("3="), "recBasicPack is %r, not starting 3=" % record)
    journey.check_records_whole()
    return title


def journey_english(journey):
    first_run(journey, ENGLISH, "en")
    journey.check(journey.settings().get("langJpn") == "0", "English run stored langJpn %r" %
                  journey.settings().get("langJpn"))


def journey_japanese(journey):
    japanese_title = first_run(journey, JAPANESE, "ja")
    journey.check(journey.settings().get("langJpn") == "1", "Japanese run stored langJpn %r" %
                  journey.settings().get("langJpn"))
    # The same title in English, from a data folder of its own: the pixels differ where the
    # texts are (title, mode buttons) and nowhere else that matters.
    english_home = os.path.join(journey.shots, "english-home")
    with Game(english_home, env=ENGLISH) as english:
        english_title = english.screenshot()
        english_title.save_png(os.path.join(journey.shots, "en-title.png"))
        for what, centre, half in (("title", (400, 1220), (300, 40)),
                                   ("Relax Mode", TITLE_RELAX, (330, 35)),
                                   ("Challenge Mode", TITLE_CHALLENGE, (330, 35))):
            changed = differing(japanese_title, english_title, english, centre, half)
            journey.check(changed > 100, "the %s text looks the same in Japanese and English "
                          "(%d pixels differ)" % (what, changed))
        unchanged = differing(japanese_title, english_title, english, (400, 150), (380, 100))
        journey.check(unchanged < 20, "the empty foot of the title differs by language (%d)" %
                      unchanged)


def journey_settings(journey):
    with journey.game(ENGLISH) as game:
        journey.open_basic_level_1(game, "settings")
        flip(game, BOARD_GEAR)
        before = journey.save(game, "settings-screen")
        game.tap(*SETTINGS_BALL, settle=0.6)
        game.tap(*SETTINGS_SOUND, settle=0.6)
        shot = journey.save(game, "settings-switched")
        for what, where in (("ball", SETTINGS_BALL), ("sound", SETTINGS_SOUND)):
            journey.check(differing(before, shot, game, where, (200, 40)) > 50,
                          "the %s switch looks the same after a tap" % what)
        stored = journey.settings()
        journey.check(stored.get("ballFileName") == "ball_red.png",
                      "ball switch stored %r" % stored.get("ballFileName"))
        journey.check(stored.get("soundEffect") == "0",
                      "sound switch stored %r" % stored.get("soundEffect"))
        flip(game, SETTINGS_BACK)
        shot = journey.save(game, "settings-board-red-ball")
        ball = game.pixel(*BASIC_1_BALL, shot)
        journey.check(ball[0] > 180 and ball[1] < 150, "the board's ball is not red: %s" % (ball,))

        # Solve level 1, so there is progress to clear, then clear it from the level list.
        journey.solve_basic_level_1(game, "settings")
        flip(game, CORNER_BACK)
        journey.check(journey.settings().get("recBasicPack", "").startswith("3="),
                      "the solve was not stored")
        flip(game, LIST_GEAR)
        game.tap(*SETTINGS_CLEAR, settle=0.6)
        shot = journey.save(game, "settings-dialog")
        journey.check(near(game.pixel(120, 900, shot), (128, 128, 128), 12),
                      "no grey confirmation box: %s" % (game.pixel(120, 900, shot),))
        game.tap(*DIALOG_NO, settle=0.6)
        shot = journey.save(game, "settings-after-no")
        journey.check(not near(game.pixel(120, 900, shot), (128, 128, 128), 12),
                      "the box stayed after No")
        journey.check(journey.settings().get("recBasicPack", "").startswith("3="),
                      "No cleared the progress")
        game.tap(*SETTINGS_CLEAR, settle=0.6)
        game.tap(*DIALOG_YES, settle=0.6)
        record = journey.settings().get("recBasicPack", "")
        journey.check(record.startswith("=-"), "Yes left recBasicPack %r" % record)
        flip(game, SETTINGS_BACK)
        shot = journey.save(game, "settings-list-cleared")
        journey.check(count(shot, game, level_cell(1), 60, goldish) == 0,
                      "level 1 still shows its star after the clear")
        journey.check(count(shot, game, level_cell(2), 40, dark) == 0,
                      "level 2 is still open after the clear")
    journey.check_records_whole()


def journey_restart(journey):
    with journey.game(ENGLISH) as game:
        journey.open_basic_level_1(game, "before")
        hints = int(journey.settings()["nHint"])  # the first start's hints and the day's one
        game.tap(*BOARD_HINT, settle=1.5)   # one hint used
        flip(game, BOARD_GEAR)
        game.tap(*SETTINGS_BALL, settle=0.6)
        game.tap(*SETTINGS_BALL, settle=0.6)  # purple
        game.tap(*SETTINGS_SOUND, settle=0.6)
        flip(game, SETTINGS_BACK)
        journey.solve_basic_level_1(game, "before")
        game.tap(*SOLVED_NEXT, settle=1.0)
        flip(game, CORNER_BACK)
        flip(game, CORNER_BACK)
        game.key("BackSpace")  # to the title
        game.wait_still()
        game.key("BackSpace", settle=0.2)  # and out
        journey.check(game.wait_exit(10) == 0, "the game did not end cleanly")
    before = journey.settings()
    journey.check(before.get("nHint") == str(hints - 1), "one hint used of %d left %r" %
                  (hints, before.get("nHint")))

    with journey.game(ENGLISH) as game:
        after = journey.settings()
        for key in ("recBasicPack", "nHint", "ballFileName", "soundEffect", "langJpn"):
            journey.check(after.get(key) == before.get(key), "%s was %r and is %r after a restart"
                          % (key, before.get(key), after.get(key)))
        flip(game, TITLE_CHALLENGE)
        flip(game, PACK_BASIC)
        shot = journey.save(game, "after-levels")
        journey.level_list_shows_1_solved_2_open(game, shot)
        flip(game, level_cell(2))
        shot = journey.save(game, "after-board")
        # Level 2 ".B........Ho.B..": the ball on row 2, column 4, purple.
        ball = game.pixel(700, 540, shot)
        journey.check(ball[2] > 150 and ball[1] < 130, "the ball is not purple: %s" % (ball,))
        journey.check(count(shot, game, (467, 196), 22, lambda c: c[0] > 200 and
                            c[1] > 200 and c[2] < 80) > 3, "the hint count is not shown")
    journey.check_records_whole()


def journey_kill(journey):
    with journey.game(ENGLISH) as game:
        journey.open_basic_level_1(game, "kill")
        # Killed right after the solve is recorded: the overlay has just begun to drop in.
        play_basic_level_1(game)
        game.kill()
    stored = journey.settings()  # raises if the file does not parse
    journey.check(stored.get("recBasicPack", "").startswith("3="),
                  "the solve before kill -9 was lost: %r" % stored.get("recBasicPack"))
    journey.check_records_whole()
    with journey.game(ENGLISH) as game:
        flip(game, TITLE_CHALLENGE)
        flip(game, PACK_BASIC)
        shot = journey.save(game, "kill-restart-levels")
        journey.level_list_shows_1_solved_2_open(game, shot)
        flip(game, CORNER_BACK)
        game.key("Escape")  # to the title
        game.wait_still()
        game.key("Escape", settle=0.2)  # and out
        journey.check(game.wait_exit(10) == 0, "the game did not end cleanly after the restart")
    journey.check_records_whole()


def journey_keyboard(journey):
    """The keyboard alone (and the wheel once): Challenge Mode, Basic Pack, level 1 solved at
    par, the overlay's Next, a page turned by the wheel and one by Page Down, the settings, and
    back to the title with Escape, which then ends the game; the record is stored."""
    with journey.game(ENGLISH) as game:
        title = journey.save(game, "keys-title")
        game.key("Down", settle=0.3)
        shot = journey.save(game, "keys-title-focus")
        journey.check(differing(title, shot, game, TITLE_CHALLENGE, (340, 45)) > 100,
                      "no focus frame around Challenge Mode after Down")
        game.key("Return", settle=FLIP)
        game.wait_still()
        shot = journey.save(game, "keys-packs")
        journey.check(arrow_shown(game, shot), "Return on Challenge Mode opened no pack list")
        game.key("Return", settle=FLIP)  # the focus starts on Basic Pack
        game.wait_still()
        shot = journey.save(game, "keys-levels")
        journey.check(page_shown(game, shot, 0), "the Basic Pack's level list is not on page 1")
        game.key("Return", settle=FLIP)  # the focus starts on level 1, the only open one
        game.wait_still()
        # The lesson comes first, played by keys: the cursor starts on the ball, Shift with an
        # arrow pushes what it is on, Return goes on from a won board.
        journey.save(game, "keys-lesson")
        for keys in (["shift+Right"], ["Down", "Right", "Right", "shift+Up", "Left", "Left",
                                         "shift+Right"], ["shift+Right"]):
            for key in keys:
                game.key(key, settle=0.3)
                game.wait_still()
            game.key("Return", settle=0.3)
            game.wait_still()
        journey.save(game, "keys-lesson-scoring")
        game.key("Return", settle=FLIP)
        game.wait_still()
        journey.lesson_seen = True
        journey.check(journey.settings().get("lessonSeen") == "1",
                      "the lesson played by keys was not stored as seen")
        shot = journey.save(game, "keys-board")
        journey.check(near(game.pixel(*BASIC_1_BALL, shot), (255, 220, 0), 90),
                      "Return on level 1 did not open its board")

        # At par: Shift+Right pushes the ball at once; Space takes it, Down pushes it home.
        game.key("shift+Right", settle=0.6)
        game.wait_still()
        game.key("space", "Down", settle=0.6)
        game.wait_until(lambda s: overlay_shown(game, s), timeout=10, what="the solved overlay")
        game.wait(OVERLAY_BOUNCE)
        journey.save(game, "keys-solved")
        record = journey.settings().get("recBasicPack", "")
        journey.check(record.startswith("3="), "level 1 at par stored %r" % record)

        game.key("Return", settle=1.0)  # the overlay's Next
        shot = journey.save(game, "keys-next")
        journey.check(not overlay_shown(game, shot), "the overlay stayed after Return")
        # Level 2 ".B........Ho.B..": the ball in the second row from the bottom, last column.
        journey.check(near(game.pixel(700, 540, shot), (255, 220, 0), 90),
                      "Return on the overlay did not go on to level 2")

        game.key("Escape")
        game.wait_still()
        shot = journey.save(game, "keys-levels-back")
        journey.check(page_shown(game, shot, 0), "Escape on the board did not show the list")
        game.wheel("down", settle=0.8)
        game.wait_still()
        shot = journey.save(game, "keys-levels-wheel")
        journey.check(page_shown(game, shot, 1), "the wheel turned no page")
        game.key("Next", settle=0.8)  # Page Down
        game.wait_still()
        shot = journey.save(game, "keys-levels-page-down")
        journey.check(page_shown(game, shot, 2), "Page Down turned no page")

        game.key("s", settle=FLIP)
        game.wait_still()
        shot = journey.save(game, "keys-settings")
        journey.check(near(game.pixel(*SETTINGS_BALL, shot), (255, 220, 0), 90),
                      "S on the level list opened no settings")
        game.key("F1", settle=0.5)
        journey.save(game, "keys-help")
        game.key("Escape", settle=0.5)  # closes the help only
        shot = journey.save(game, "keys-settings-again")
        journey.check(near(game.pixel(*SETTINGS_BALL, shot), (255, 220, 0), 90),
                      "Escape on the help did more than close it")

        for _ in range(3):  # to the level list, the pack list and the title
            game.key("Escape")
            game.wait_still()
        shot = journey.save(game, "keys-title-again")
        journey.check(not arrow_shown(game, shot), "three Escapes from the settings did not "
                      "reach the title")
        journey.check(game.process.poll() is None, "the game ended before the title")
        game.key("Escape", settle=0.2)
        status = game.wait_exit(10)
        journey.check(status == 0, "Escape on the title: exit status %r, output:\n%s" %
                      (status, game.output()))
    stored = journey.settings()
    journey.check(stored.get("recBasicPack", "").startswith("3="),
                  "the record is %r after the run" % stored.get("recBasicPack"))
    journey.check(stored.get("recBasicPackPage") == "2", "the page stored is %r, not the third"
                  % stored.get("recBasicPackPage"))


def journey_two_windows(journey):
    """Two games on the same pack and mode, as a second click on the menu entry starts them.
    B opens level 1 first; A then solves levels 1 and 2; B then solves level 1. Neither loses
    what the other stored, and B's level list shows both."""
    with journey.game(ENGLISH) as b:
        b.place(0, 0)
        journey.open_basic_level_1(b, "b")
        with journey.game(ENGLISH) as a:
            a.place(560, 0)
            journey.open_basic_level_1(a, "a")
            journey.solve_basic_level_1(a, "a")
            a.tap(*SOLVED_NEXT, settle=1.0)
            a.wait_still()
            play_basic_level_1(a, BASIC_2_SOLUTION)
            journey.save(a, "a-level-2-solved")
            record = journey.settings().get("recBasicPack", "")
            journey.check(record.startswith("33="), "A's two solutions were not stored: %r" %
                          record)
        journey.solve_basic_level_1(b, "b")
        record = journey.settings().get("recBasicPack", "")
        journey.check(record.startswith("33="), "B's solution took A's away: %r" % record)
        b.tap(*SOLVED_NEXT, settle=1.0)
        flip(b, CORNER_BACK)
        shot = journey.save(b, "b-levels-after")
        journey.check(count(shot, b, level_cell(2), 60, goldish) > 30,
                      "B's level list does not show A's solution of level 2")
        journey.check(count(shot, b, level_cell(3), 40, dark) > 10,
                      "level 3 is not open on B's level list")
    journey.check_records_whole()


def journey_destroyed(journey):
    """Another program destroys the game's window, on an idle screen and in the middle of a
    flip: the game ends as when its window is closed, with status 0, its settings whole."""
    for moment in ("idle", "flipping"):
        with journey.game(ENGLISH) as game:
            if moment == "flipping":
                game.tap(*TITLE_CHALLENGE, settle=0.2)
            game.close_window()
            status = game.wait_exit(10)
            journey.check(status == 0, "window destroyed while %s: exit status %r, output:\n%s" %
                          (moment, status, game.output()))
    journey.check(journey.settings().get("nHint") == "11", "the day's hint was not kept: %r" %
                  journey.settings().get("nHint"))
    journey.check_records_whole()


JOURNEYS = {
    "english": journey_english,
    "japanese": journey_japanese,
    "settings": journey_settings,
    "restart": journey_restart,
    "kill": journey_kill,
    "keyboard": journey_keyboard,
    "destroyed": journey_destroyed,
    "two-windows": journey_two_windows,
}


def run_named(journeys, program, prefix="", needs=()):
    """Runs the journey of `journeys` named on the command line in a display of its own; the
    exit status: 0 when it held, 1 when not, 2 for a wrong name, 77 (skipped) when a program of
    `needs` is not installed. Its screenshots go under `prefix` + the name."""
    if len(sys.argv) != 2 or sys.argv[1] not in journeys:
        print("usage: %s %s" % (program, "|".join(journeys)), file=sys.stderr)
        return 2
    for need in needs:
        if not shutil.which(need):
            print("%s: %s is not installed; skipped" % (program, need), file=sys.stderr)
            return 77
    name = sys.argv[1]
    started = time.monotonic()
    with player.PrivateDisplay():
        journey = Journey(prefix + name)
        try:
            journeys[name](journey)
        except Exception:
            traceback.print_exc()
            print("screenshots and data folder: %s" % journey.shots, file=sys.stderr)
            return 1
    print("%s: held in %.1f s (screenshots in %s)" % (name, time.monotonic() - started,
                                                        journey.shots))
    return 0


def main():
    return run_named(JOURNEYS, "journeys.py")


if __name__ == "__main__":
    sys.exit(main())
