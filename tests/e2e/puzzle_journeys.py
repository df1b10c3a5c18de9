"""Journeys of the daily puzzle, endless play and codes through the real game's window.

python3 puzzle_journeys.py NAME runs one and exits 0 if it held. The game plays on a chosen
day (TOBIRANDO_TODAY), and the solutions come from the game's own tools: tobirando-levels
--daily and tobirando-solve.
"""

import os
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import journeys as j  # noqa: E402
from player import Game, near  # noqa: E402

TITLE_DAILY = (400, 1012)
TITLE_ENDLESS = (400, 921)
DAILY_PLAY_TODAY = (400, 912)
ENDLESS_PLAY = (400, 702)
# The board's code, under its buttons; the notice line at the foot of any screen.
BOARD_CODE = (400, 87)
NOTICE = (400, 28)



def on_day(date, env=j.ENGLISH):
    """The environment of a game whose calendar shows `date` (YYYY-MM-DD)."""
    day = dict(env)
    day["TOBIRANDO_TODAY"] = date
    return day


def daily_line(date):
    out = subprocess.run([os.environ["TOBIRANDO_LEVELS_TOOL"], "--daily", date], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    fields = out[1].split("\t")
    return {"par": int(fields[2]), "width": int(fields[3]), "height": int(fields[4]),
            "layout": fields[5], "code": fields[6]}


def solution_of(code):
    solve = os.path.join(os.path.dirname(os.environ["TOBIRANDO_LEVELS_TOOL"]), "..", "solve",
                         "tobirando-solve")
    out = subprocess.run([solve, code], check=True, capture_output=True, text=True).stdout
    line = [l for l in out.splitlines() if l.startswith("solution ")][0]
    moves = []
    for move in line.split()[1:]:
        a, b = move.split("-")
        moves.append((tuple(map(int, a.split(","))), tuple(map(int, b.split(",")))))
    return moves


def cell_centre(width, height, row, column):
    """Design point of a board cell by ROW,COLUMN from the top-left, as tobirando-solve names
    them: the board is 800 units square from y = 240."""
    return ((column - 0.5) * 800 / width, 240 + (height - row + 0.5) * 800 / height)


def play_solution(game, board, moves, settle=0.5):
    """Swipes each move of a blocks-only board from its piece toward where it stops (a game's
    window or a page: anything with swipe and wait_still)."""
    for n, ((r0, c0), (r1, c1)) in enumerate(moves):
        x0, y0 = cell_centre(board["width"], board["height"], r0, c0)
        dx = 0 if c1 == c0 else (110 if c1 > c0 else -110)
        dy = 0 if r1 == r0 else (-110 if r1 > r0 else 110)
        game.swipe(x0, y0, x0 + dx, y0 + dy, settle=settle)
        # The last move wins, and the overlay's particles never keep still.
        if n + 1 < len(moves):
            game.wait_still()


def pale_green(colour):
    r, g, b = colour
    return g > 200 and g - r > 20 and g - b > 20


def board_shown(game, shot):
    """The pale green board fills the middle of the screen."""
    return j.count(shot, game, (400, 640), 60, pale_green) > 500


def notice_shown(game, shot):
    """The yellowish notice line at the foot of the screen."""
    return j.count(shot, game, NOTICE, 18, lambda c: c[0] > 180 and c[1] > 150 and c[2] < 160) > 8


def day_stars(game, shot, day, first_weekday):
    """Gold pixels under a day of January's grid on the daily screen (Monday first)."""
    cell = 800 / 7
    slot = first_weekday + day - 1
    x = cell * (slot % 7 + 0.5)
    y = 744 - cell * (slot // 7 + 0.85) - cell * 0.28
    return j.count(shot, game, (x, y), 16, j.goldish)


def wrapper(journey, arguments):
    """A program that starts the game with these arguments (Game starts an executable alone);
    exec keeps its process, so the window is found by its id."""
    path = os.path.join(journey.shots, "tobirando-with-arguments")
    with open(path, "w") as script:
        script.write("#!/bin/sh\nexec '%s' %s \"$@\"\n" % (
            os.environ["TOBIRANDO_EXECUTABLE"], " ".join("'%s'" % a for a in arguments)))
    os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
    return path


def solve_today(journey, game, date, label):
    board = daily_line(date)
    j.flip(game, TITLE_DAILY)
    journey.save(game, label + "-daily")
    game.tap(*DAILY_PLAY_TODAY, settle=0.5)
    game.wait_until(lambda shot: board_shown(game, shot), timeout=20, what="the daily board")
    game.wait_still(1.2)
    journey.save(game, label + "-board")
    play_solution(game, board, solution_of(board["code"]))
    game.wait_until(lambda shot: j.overlay_shown(game, shot), timeout=10,
                    what="the solved overlay")
    game.wait(j.OVERLAY_BOUNCE)
    shot = journey.save(game, label + "-solved")
    journey.check(j.count(shot, game, (400, 960 - 53), 150, j.goldish) > 50,
                  "the daily puzzle solved at par shows no gold stars")
    j.flip(game, j.CORNER_BACK)
    return journey.save(game, label + "-daily-after")


def journey_daily(journey):
    """Wednesday's puzzle solved through the window; the game closed and started again on
    Thursday shows Wednesday's stars, and Thursday's puzzle solved makes a streak of two."""
    with journey.game(on_day("2027-01-06")) as game:
        shot = solve_today(journey, game, "2027-01-06", "wednesday")
        journey.check(day_stars(game, shot, 6, 4) > 12, "day 6 shows no gold stars")
        game.key("Escape")
        game.wait_still()
        game.key("Escape", settle=0.2)
        journey.check(game.wait_exit(10) == 0, "the game did not end cleanly")
    record = journey.settings().get("dailyRecord", "")
    journey.check(record == "2027-01-06:3", "dailyRecord is %r" % record)

    with journey.game(on_day("2027-01-07")) as game:
        j.flip(game, TITLE_DAILY)
        shot = journey.save(game, "thursday-daily")
        journey.check(day_stars(game, shot, 6, 4) > 12,
                      "after a restart day 6 shows no gold stars")
        journey.check(day_stars(game, shot, 7, 4) == 0, "day 7 shows stars before it is played")
        j.flip(game, j.CORNER_BACK)
        shot = solve_today(journey, game, "2027-01-07", "thursday")
        journey.check(day_stars(game, shot, 7, 4) > 12, "day 7 shows no gold stars")
    record = journey.settings().get("dailyRecord", "")
    journey.check(record == "2027-01-06:3 2027-01-07:3", "dailyRecord is %r" % record)


def journey_codes(journey):
    """A code copied on one game's board (Ctrl+C) and pasted on another's title (Ctrl+V) opens
    the same board there; --play with a bad code names it in a line and the game plays on."""
    with journey.game(j.ENGLISH) as a:
        a.place(0, 0)
        journey.open_basic_level_1(a, "a")
        a.key("ctrl+c", settle=0.5)
        shot = journey.save(a, "a-copied")
        journey.check(notice_shown(a, shot), "Ctrl+C on the board said nothing")
        copied = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                                text=True, timeout=10).stdout
        journey.check(copied == "0ZD-PAH", "the clipboard holds %r, not Basic Pack level 1's "
                      "code 0ZD-PAH" % copied)
        with journey.game(j.ENGLISH) as b:
            b.place(560, 0)
            b.key("ctrl+v", settle=j.FLIP)
            b.wait_still()
            shot = journey.save(b, "b-pasted")
            journey.check(board_shown(b, shot), "Ctrl+V on B's title opened no board")
            journey.check(near(b.pixel(*j.BASIC_1_BALL, shot), (255, 220, 0), 90),
                          "B's board is not Basic Pack level 1 (no ball top left)")
            j.play_basic_level_1(b)

    for label, code in (("mistyped", "0ZD-PAJ"), ("nonsense", "hello!"), ("short", "0ZD")):
        game = Game(journey.data_home, executable=wrapper(journey, ["--play", code]),
                    env=j.ENGLISH)
        with game:
            shot = journey.save(game, "bad-" + label)
            journey.check(notice_shown(game, shot), "--play %s showed no line" % code)
            journey.check(not board_shown(game, shot), "--play %s opened a board" % code)
            j.flip(game, j.TITLE_CHALLENGE)
            journey.check(j.arrow_shown(game, game.screenshot()),
                          "after --play %s the title did not go on to the pack list" % code)
    game = Game(journey.data_home, executable=wrapper(journey, ["--play", "0zd pah"]),
                env=j.ENGLISH)
    with game:
        game.wait_still(1.5)
        shot = journey.save(game, "good-code")
        journey.check(board_shown(game, shot), "--play with a good code opened no board")


def journey_endless(journey):
    """Endless play: a puzzle, its solution shown move by move (solved with help, no stars),
    Next for another; the tally counts it with help."""
    with journey.game(j.ENGLISH) as game:
        j.flip(game, TITLE_ENDLESS)
        journey.save(game, "endless")
        game.tap(*ENDLESS_PLAY, settle=0.5)
        game.wait_until(lambda shot: board_shown(game, shot), timeout=20, what="a puzzle")
        game.wait_still(1.2)
        journey.save(game, "puzzle")
        for _ in range(12):
            game.key("shift+h", settle=0.6)
            if j.overlay_shown(game, game.screenshot()):
                break
        game.wait(j.OVERLAY_BOUNCE)
        shot = journey.save(game, "solved-with-help")
        journey.check(j.overlay_shown(game, shot), "the shown solution did not solve the puzzle")
        journey.check(j.count(shot, game, (400, 960 - 53), 150, j.goldish) < 10,
                      "a puzzle solved with help shows gold stars")
        game.tap(*j.SOLVED_NEXT, settle=j.FLIP)
        game.wait_still()
        shot = journey.save(game, "next-puzzle")
        journey.check(board_shown(game, shot) and not j.overlay_shown(game, shot),
                      "Next showed no new puzzle")
    tally = journey.settings().get("endlessTally", "")
    journey.check(tally.startswith("easy 1 0 1;"), "endlessTally is %r" % tally)


JOURNEYS = {"daily": journey_daily, "codes": journey_codes, "endless": journey_endless}


def main():
    return j.run_named(JOURNEYS, "puzzle_journeys.py", prefix="puzzles-", needs=("xclip",))


if __name__ == "__main__":
    sys.exit(main())
