// The daily puzzle's record and endless play's tally and choices, in the settings store.
#pragma once

#include <functional>

#include "engine/platform/LocalTime.h"
#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/DailyRecord.h"
#include "game/puzzle/Difficulty.h"
#include "game/puzzle/EndlessTally.h"

// Each change reads the stored value, changes it and writes it back in one edit of the store,
// so two games running at once both keep what they did. "Today" is the local calendar date.
// Main thread only.
class PuzzleRecords {
public:
    static PuzzleRecords& instance();

    PuzzleRecords();

    CalendarDate today() const;
    // Where today comes from; tests put a fixed date in.
    void setClock(std::function<engine::LocalTime()> now);

    DailyRecord daily() const;
    void startDaily(const CalendarDate& date);
    // A solution of that day's puzzle found today; true when the record improved.
    bool solveDaily(const CalendarDate& date, int stars);
    void solveDailyWithHelp(const CalendarDate& date);

    EndlessTally tally() const;
    void addEndless(Difficulty difficulty, int stars, bool withHelp);

    // The board and difficulty endless play last offered.
    BoardFamily endlessFamily() const;
    Difficulty endlessDifficulty() const;
    void chooseEndless(BoardFamily family, Difficulty difficulty);

private:
    std::function<engine::LocalTime()> now_;
};
