// What the player has done with each day's puzzle, and the streak of days solved on the day.
#pragma once

#include <map>
#include <string>

#include "game/puzzle/CalendarDate.h"

// Kept in the settings as one text: "2027-01-04:3 2027-01-05:2l 2027-01-06:h 2027-01-07:s",
// one entry per day played, by rising date. An entry is a digit for a solution with that many
// stars on the puzzle's own day, the digit and "l" for one found on a later day, "h" for a
// puzzle solved with the solution shown (no stars), "s" for one started and not solved yet.
// Entries that cannot be read are dropped; nothing else is ever forgotten. A change is made to
// the record as stored at that moment, so two games running at once keep each other's days.
//
// The streak counts days in a row whose puzzle was solved on its own day, without help: the
// current streak ends today, or yesterday while today's puzzle is still open; the longest is
// the longest such run there has been.
class DailyRecord {
public:
    struct Day {
        bool started = false;
        bool withHelp = false;
        // Best stars of a solution without help; -1 when there is none.
        int stars = -1;
        // That solution (or one of them) was found on the puzzle's own day.
        bool onItsDay = false;

        bool solved() const { return stars >= 0 || withHelp; }
        bool countsForStreak() const { return stars >= 0 && onItsDay; }
    };

    static DailyRecord parse(const std::string& text);
    std::string text() const;

    Day day(const CalendarDate& date) const;

    // The first move of a day's puzzle.
    void start(const CalendarDate& date);
    // A solution without help on `today`; true when it improved the record.
    bool solve(const CalendarDate& date, int stars, const CalendarDate& today);
    // A solution reached with the solution shown.
    bool solveWithHelp(const CalendarDate& date);

    int currentStreak(const CalendarDate& today) const;
    int longestStreak() const;

    bool operator==(const DailyRecord& other) const { return text() == other.text(); }

private:
    // By day number.
    std::map<int64_t, Day> days_;
};
