// Opening a board on a daily puzzle, an endless puzzle or a code, from any screen.
#pragma once

#include <string>

#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/Difficulty.h"

// A puzzle's tables may take a moment to build the first time: the running screen then shows a
// line with the progress (PuzzleMakingLayer) and the board opens once the puzzle is made. A
// code needs no table and opens at once. Every board opens with the one-second flip, on top of
// the screen it was asked from; an endless board's Next replaces it with the next puzzle.
class PuzzlePlay {
public:
    // The daily puzzle of `date` (today's counts for the streak, an earlier day's only for its
    // stars).
    static void playDaily(const CalendarDate& date);
    // A new puzzle of the board and difficulty, remembered for the next time.
    static void playEndless(BoardFamily family, Difficulty difficulty);
    // The board of a code, or one line on the screen saying why it cannot be played; true when
    // the board opens. A link to the page ("...#K7M-2QX") is read by what follows its '#'.
    static bool playCode(const std::string& text);
    // Ctrl+V on a menu screen: plays the clipboard's code (playCode).
    static void pasteCode();
    // What the game was started with (--play, or the page's address after '#'): plays it on top
    // of the title when there is a code; nothing for an empty text.
    static void playStartCode(const std::string& text);

    // Seeds of endless puzzles come from here; tests put their own.
    static void setSeedSource(unsigned long long (*source)());

private:
    static void openEndless(BoardFamily family, Difficulty difficulty, bool replacing);
};
