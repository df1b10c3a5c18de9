// The daily plan from the date alone.
#include "game/puzzle/DailyPuzzle.h"

#include "game/puzzle/PuzzleRandom.h"

namespace {

constexpr Difficulty kByWeekday[7] = {Difficulty::Easy,   Difficulty::Easy, Difficulty::Medium,
                                      Difficulty::Medium, Difficulty::Hard, Difficulty::Hard,
                                      Difficulty::Expert};

}  // namespace

BoardFamily DailyPuzzle::familyOf(const CalendarDate& date) {
    const int64_t n = date.dayNumber() % kBoardFamilyCount;
    return BoardFamilies::at(static_cast<int>(n < 0 ? n + kBoardFamilyCount : n));
}

Difficulty DailyPuzzle::difficultyOf(const CalendarDate& date) {
    return kByWeekday[date.weekday()];
}

PuzzleGenerator::Band DailyPuzzle::parsOf(const CalendarDate& date) {
    return parsOn(familyOf(date), date.weekday());
}

PuzzleGenerator::Band DailyPuzzle::parsOn(BoardFamily family, int weekday) {
    if (weekday < 0 || weekday > 6) weekday = 0;
    const PuzzleGenerator::Band band = PuzzleGenerator::band(family, kByWeekday[weekday]);
    if (weekday == 6) return band;
    const int span = band.highest - band.lowest;
    // The first day of a pair takes the lower half, the second the upper; a band of one or two
    // pars gives one to each, or the same to both.
    if (weekday % 2 == 0) return {band.lowest, band.lowest + span / 2};
    return {band.lowest + (span + 1) / 2, band.highest};
}

PuzzleGenerator::Plan DailyPuzzle::planOf(const CalendarDate& date) {
    const uint64_t seed = PuzzleRandom::mix(
        0x7D41u ^ static_cast<uint64_t>(date.year * 10000 + date.month * 100 + date.day));
    return PuzzleGenerator::plan(familyOf(date), difficultyOf(date), parsOf(date), seed);
}
