// The calendar, the daily puzzle's plan, the daily record's streaks and the endless tally.
#include <gtest/gtest.h>

#include <set>

#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/DailyPuzzle.h"
#include "game/puzzle/DailyRecord.h"
#include "game/puzzle/EndlessTally.h"

namespace {

// A text that does not parse marks the test as failed but does not stop it; the caller then goes
// on with the date as it stands.
CalendarDate date(const char* text) {
    CalendarDate d;
    EXPECT_TRUE(CalendarDate::parse(text, d)) << text;
    return d;
}

// Day 0 is 1 January 1970 and weekday 0 is Monday, so that Thursday gives 3. Days before it count
// down from -1, where a plain remainder would give a negative weekday. The year 2000 has a 29
// February and 2100 has none.
TEST(CalendarDate, CountsDaysAndWeekdaysOverLeapYearsAndCenturies) {
    const struct {
        const char* text;
        int64_t number;
        int weekday;
    } cases[] = {
        {"1970-01-01", 0, 3},     {"1969-12-31", -1, 2},    {"2000-02-29", 11016, 1},
        {"2000-03-01", 11017, 2}, {"2027-01-01", 20819, 4}, {"2027-01-04", 20822, 0},
        {"2100-03-01", 47541, 0}, {"2024-12-31", 20088, 1},
    };
    for (const auto& c : cases) {
        const CalendarDate d = date(c.text);
        EXPECT_EQ(d.dayNumber(), c.number) << c.text;
        EXPECT_EQ(d.weekday(), c.weekday) << c.text;
        EXPECT_EQ(CalendarDate::fromDayNumber(c.number).text(), c.text);
    }
    // About 2190 years to either side of 1970. The step of 997 days is no multiple of a week or a
    // year, so the samples fall on changing weekdays and dates.
    for (int64_t n = -800000; n < 800000; n += 997)
        ASSERT_EQ(CalendarDate::fromDayNumber(n).dayNumber(), n);
}

// The form is fixed at four, two and two digits with hyphens and nothing after them. The day must
// also exist: 2100 is divisible by 100 but not by 400, so it has no 29 February.
TEST(CalendarDate, ReadsOnlyRealDaysWrittenInFull) {
    CalendarDate d;
    for (const char* bad : {"", "2027-1-01", "2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10",
                            "2027-01-32", "2027/01/01", "2027-01-01 ", "20x7-01-01"})
        EXPECT_FALSE(CalendarDate::parse(bad, d)) << bad;
    EXPECT_TRUE(CalendarDate::parse("2028-02-29", d));
}

TEST(DailyPuzzle, TheWeekRisesFromEasyOnMondayToExpertOnSundayAndFamiliesTakeTurns) {
    // Eight weeks from a Monday: every family meets every weekday.
    const CalendarDate monday = date("2027-01-04");
    std::set<std::pair<int, int>> met;
    for (int n = 0; n < 56; ++n) {
        const CalendarDate d = monday.plusDays(n);
        const BoardFamily family = DailyPuzzle::familyOf(d);
        // Holds across the week's end too, since n runs through Sundays.
        EXPECT_NE(family, DailyPuzzle::familyOf(d.plusDays(1)));
        met.insert({BoardFamilies::numberOf(family), d.weekday()});
        const PuzzleGenerator::Plan plan = DailyPuzzle::planOf(d);
        EXPECT_GE(plan.par, DailyPuzzle::parsOf(d).lowest) << d.text();
        EXPECT_LE(plan.par, DailyPuzzle::parsOf(d).highest) << d.text();
    }
    // The set keeps each pair of family and weekday once, so this size means that no pair is
    // missing. The 56 days have room for at most 8 families; more would need a longer run.
    EXPECT_EQ(met.size(), static_cast<std::size_t>(kBoardFamilyCount * 7));
    // On every board no day of the week is easier than the one before, and Sunday is harder
    // than Monday.
    for (int f = 0; f < kBoardFamilyCount; ++f) {
        const BoardFamily family = BoardFamilies::at(f);
        for (int w = 1; w < 7; ++w) {
            EXPECT_GE(DailyPuzzle::parsOn(family, w).lowest,
                      DailyPuzzle::parsOn(family, w - 1).lowest);
            EXPECT_GE(DailyPuzzle::parsOn(family, w).highest,
                      DailyPuzzle::parsOn(family, w - 1).highest);
        }
        // Stronger than the steps above: even the lowest par of a Sunday lies over the highest of
        // a Monday on the same family.
        EXPECT_GT(DailyPuzzle::parsOn(family, 6).lowest, DailyPuzzle::parsOn(family, 0).highest);
    }
    EXPECT_EQ(DailyPuzzle::difficultyOf(monday), Difficulty::Easy);
    EXPECT_EQ(DailyPuzzle::difficultyOf(monday.plusDays(6)), Difficulty::Expert);
}

// Two separate calls for one date must agree, so the plan may depend on nothing but the date.
TEST(DailyPuzzle, TheSameDateGivesTheSamePlanAndOtherDatesOthers) {
    std::set<uint64_t> seeds;
    for (int n = 0; n < 365; ++n) {
        const CalendarDate d = date("2027-01-01").plusDays(n);
        const PuzzleGenerator::Plan a = DailyPuzzle::planOf(d), b = DailyPuzzle::planOf(d);
        EXPECT_EQ(a.seed, b.seed);
        EXPECT_EQ(a.par, b.par);
        seeds.insert(a.seed);
    }
    // 2027 has 365 days, so one seed for each means that no two days of the year share a puzzle
    // seed.
    EXPECT_EQ(seeds.size(), 365u);
}

// The last argument of solve is the day on which the solution was made; a day counts for the
// streak only when that is the puzzle's own date.
TEST(DailyRecord, StreaksCountDaysSolvedOnTheirOwnDayWithoutHelp) {
    const CalendarDate d1 = date("2027-01-01");
    DailyRecord record;
    record.solve(d1, 3, d1);
    record.solve(d1.plusDays(1), 1, d1.plusDays(1));
    record.solve(d1.plusDays(2), 2, d1.plusDays(2));
    EXPECT_EQ(record.currentStreak(d1.plusDays(2)), 3);
    // Today still open: the streak lives on from yesterday.
    EXPECT_EQ(record.currentStreak(d1.plusDays(3)), 3);
    // A day missed ends it.
    EXPECT_EQ(record.currentStreak(d1.plusDays(4)), 0);
    // A missed day solved later fills in its stars but not the streak.
    record.solve(d1.plusDays(3), 3, d1.plusDays(4));
    EXPECT_EQ(record.currentStreak(d1.plusDays(4)), 0);
    EXPECT_EQ(record.day(d1.plusDays(3)).stars, 3);
    EXPECT_FALSE(record.day(d1.plusDays(3)).countsForStreak());
    // With help: solved, no stars, no streak.
    record.solveWithHelp(d1.plusDays(4));
    EXPECT_TRUE(record.day(d1.plusDays(4)).solved());
    // Help is marked by -1, which keeps it apart from a number of stars earned.
    EXPECT_EQ(record.day(d1.plusDays(4)).stars, -1);
    EXPECT_EQ(record.currentStreak(d1.plusDays(4)), 0);
    record.solve(d1.plusDays(5), 2, d1.plusDays(5));
    // The day before was solved with help, so the count begins again at this day alone.
    EXPECT_EQ(record.currentStreak(d1.plusDays(5)), 1);
    // The run of 1 to 3 January is still the longest after later days have broken it.
    EXPECT_EQ(record.longestStreak(), 3);
}

// After the date comes the state: s for started only, a digit for the stars, an l after it for a
// day solved late, and h for help.
TEST(DailyRecord, TextKeepsEveryDayAndDropsWhatCannotBeRead) {
    const CalendarDate d1 = date("2027-03-01");
    DailyRecord record;
    record.start(d1);
    record.solve(d1.plusDays(1), 2, d1.plusDays(1));
    record.solve(d1.plusDays(2), 1, d1.plusDays(9));
    record.solveWithHelp(d1.plusDays(3));
    // A better solution keeps the stars up and the day's own solution counted.
    record.solve(d1.plusDays(1), 1, d1.plusDays(5));
    const std::string text = record.text();
    // 2 March keeps its 2 stars and gets no l, although it was solved again later with 1 star.
    EXPECT_EQ(text, "2027-03-01:s 2027-03-02:2 2027-03-03:1l 2027-03-04:h");
    EXPECT_EQ(DailyRecord::parse(text), record);
    // Entries are dropped one by one, so a bad one does not cost those after it. Here that meets a
    // word without a date, a 30 February, 4 stars and a trailing x.
    EXPECT_EQ(DailyRecord::parse("2027-03-02:2 junk 2027-02-30:3 2027-03-05:4 2027-03-06:2x "
                                 "2027-03-07:1l")
                  .text(),
              "2027-03-02:2 2027-03-07:1l");
}

TEST(EndlessTally, CountsSolvedStarsAndHelpPerDifficultyAndReadsItsText) {
    EndlessTally tally;
    tally.addSolved(Difficulty::Hard, 3);
    tally.addSolved(Difficulty::Hard, 1);
    tally.addSolvedWithHelp(Difficulty::Hard);
    tally.addSolved(Difficulty::Easy, 7);
    // Two solved alone and one with help: the helped one counts as solved but adds no stars.
    EXPECT_EQ(tally.of(Difficulty::Hard).solved, 3);
    EXPECT_EQ(tally.of(Difficulty::Hard).stars, 4);
    EXPECT_EQ(tally.of(Difficulty::Hard).withHelp, 1);
    // The 7 stars passed in are capped at 3, the most one puzzle can give.
    EXPECT_EQ(tally.of(Difficulty::Easy).stars, 3);
    const EndlessTally read = EndlessTally::parse(tally.text());
    EXPECT_EQ(read.text(), tally.text());
    // Every difficulty is written, in a fixed order, even when the text read has no usable entry
    // for it. The unknown name, the negative count and the entry without numbers are ignored,
    // which leaves zeros for hard and expert.
    EXPECT_EQ(EndlessTally::parse("medium 2 5 0;bogus 1 1 1;hard -1 0 0;expert x").text(),
              "easy 0 0 0;medium 2 5 0;hard 0 0 0;expert 0 0 0");
}

}  // namespace
