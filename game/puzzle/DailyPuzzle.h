// The puzzle of a calendar day: the same for every player, easiest on Monday, hardest on Sunday.
#pragma once

#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/PuzzleGenerator.h"

// The date is the seed. The board families take turns day by day; the difficulty follows the
// weekday: Monday and Tuesday are Easy, Wednesday and Thursday Medium, Friday and Saturday Hard,
// each pair's first day on the lower half of the band's pars and its second on the upper half,
// and Sunday is Expert.
class DailyPuzzle {
public:
    static BoardFamily familyOf(const CalendarDate& date);
    static Difficulty difficultyOf(const CalendarDate& date);
    static PuzzleGenerator::Band parsOf(const CalendarDate& date);
    // The pars of a family's puzzle on a weekday (0 Monday to 6 Sunday).
    static PuzzleGenerator::Band parsOn(BoardFamily family, int weekday);
    static PuzzleGenerator::Plan planOf(const CalendarDate& date);
};
