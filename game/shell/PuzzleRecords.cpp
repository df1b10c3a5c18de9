// Daily record and endless tally read and changed through the settings store.
#include "game/shell/PuzzleRecords.h"

#include "engine/storage/UserDefault.h"
#include "game/shell/SettingsKeys.h"

namespace {

// Keeps the daily record, the endless tally and the endless choices as texts in the settings
// store. The object itself holds only the clock, so every getter parses the stored text afresh and
// needs no reloading. Changes work on the values handed to the edit, not on an earlier reading,
// and the daily ones write only when something changed.
engine::UserDefault* store() {
    return engine::UserDefault::instance();
}

}  // namespace

PuzzleRecords& PuzzleRecords::instance() {
    static PuzzleRecords records;
    return records;
}

PuzzleRecords::PuzzleRecords() : now_(engine::LocalTime::now) {}

// A clock reading that is no valid date gives a default CalendarDate instead.
CalendarDate PuzzleRecords::today() const {
    const engine::LocalTime t = now_();
    CalendarDate date{t.year, t.month, t.day};
    return date.valid() ? date : CalendarDate{};
}

// An empty function brings the system clock back, so now_ can be called after any setClock().
void PuzzleRecords::setClock(std::function<engine::LocalTime()> now) {
    now_ = now ? std::move(now) : engine::LocalTime::now;
}

DailyRecord PuzzleRecords::daily() const {
    return DailyRecord::parse(store()->readString(SettingsKeys::kDailyRecord, ""));
}

void PuzzleRecords::startDaily(const CalendarDate& date) {
    store()->edit([&](engine::UserDefault::Values& values) {
        DailyRecord record = DailyRecord::parse(values.readString(SettingsKeys::kDailyRecord));
        // Leaving here ends the edit without a write, so reopening a day keeps what it already
        // holds.
        if (record.day(date).started) return;
        record.start(date);
        values.writeString(SettingsKeys::kDailyRecord, record.text());
    });
}

bool PuzzleRecords::solveDaily(const CalendarDate& date, int stars) {
    bool improved = false;
    // The day of solving is passed beside the puzzle's own date, since they may differ: the puzzle
    // of 3 May solved on 5 May passes both.
    const CalendarDate now = today();
    store()->edit([&](engine::UserDefault::Values& values) {
        DailyRecord record = DailyRecord::parse(values.readString(SettingsKeys::kDailyRecord));
        improved = record.solve(date, stars, now);
        if (improved) values.writeString(SettingsKeys::kDailyRecord, record.text());
    });
    return improved;
}

void PuzzleRecords::solveDailyWithHelp(const CalendarDate& date) {
    store()->edit([&](engine::UserDefault::Values& values) {
        DailyRecord record = DailyRecord::parse(values.readString(SettingsKeys::kDailyRecord));
        if (record.solveWithHelp(date))
            values.writeString(SettingsKeys::kDailyRecord, record.text());
    });
}

EndlessTally PuzzleRecords::tally() const {
    return EndlessTally::parse(store()->readString(SettingsKeys::kEndlessTally, ""));
}

// Adds on every call and cannot tell a repeated puzzle; PuzzleLevels guards that with counted_.
// With help, `stars` is ignored.
void PuzzleRecords::addEndless(Difficulty difficulty, int stars, bool withHelp) {
    store()->edit([&](engine::UserDefault::Values& values) {
        EndlessTally tally = EndlessTally::parse(values.readString(SettingsKeys::kEndlessTally));
        if (withHelp) {
            tally.addSolvedWithHelp(difficulty);
        } else {
            tally.addSolved(difficulty, stars);
        }
        values.writeString(SettingsKeys::kEndlessTally, tally.text());
    });
}

BoardFamily PuzzleRecords::endlessFamily() const {
    BoardFamily family = BoardFamily::Plain4x4;
    // When the stored text names no family, the default is returned outright, whatever fromId()
    // left in `family`.
    if (!BoardFamilies::fromId(store()->readString(SettingsKeys::kEndlessBoard, ""), family))
        return BoardFamily::Plain4x4;
    return family;
}

Difficulty PuzzleRecords::endlessDifficulty() const {
    Difficulty difficulty = Difficulty::Easy;
    if (!Difficulties::fromId(store()->readString(SettingsKeys::kEndlessDifficulty, ""),
                              difficulty))
        return Difficulty::Easy;
    return difficulty;
}

void PuzzleRecords::chooseEndless(BoardFamily family, Difficulty difficulty) {
    // Both are written in one edit, so a board is not stored with the difficulty of another
    // choice.
    store()->edit([&](engine::UserDefault::Values& values) {
        values.writeString(SettingsKeys::kEndlessBoard, BoardFamilies::id(family));
        values.writeString(SettingsKeys::kEndlessDifficulty, Difficulties::id(difficulty));
    });
}
