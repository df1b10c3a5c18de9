// One generated or shared board as a level source; its results go to the puzzle records.
#include "game/shell/PuzzleLevels.h"

#include "game/puzzle/ProgressRecord.h"
#include "game/shell/PuzzleRecords.h"

// Turns one board into a one-level source and passes what the session stores on to PuzzleRecords.
// The factories share one constructor, then fill in what their kind has; a code's board keeps the
// default date and difficulty. Afterwards kind_ decides where a result goes, and storeRecord() and
// solvedWithHelp() share counted_, so an endless puzzle reaches the tally once.
PuzzleLevels::PuzzleLevels(Kind kind, int par, int width, int height, const std::string& layout)
    : kind_(kind),
      layout_(layout),
      code_(BoardCode::shown(BoardCode::of(width, height, layout.c_str()))),
      entry_{par, width, height, nullptr} {
    // The entry points into the source's own copy, which lives as long as the source.
    entry_.layout = layout_.c_str();
}

std::shared_ptr<PuzzleLevels> PuzzleLevels::daily(const CalendarDate& date,
                                                  const PuzzleGenerator::Puzzle& puzzle) {
    // std::make_shared could not reach the private constructor, hence the plain new.
    std::shared_ptr<PuzzleLevels> source(
        new PuzzleLevels(Kind::Daily, puzzle.par(), puzzle.width, puzzle.height, puzzle.layout));
    source->date_ = date;
    source->family_ = puzzle.family;
    source->difficulty_ = puzzle.difficulty;
    // Writes to the store while the source is built, so the day counts as started even if the
    // board is left unsolved.
    PuzzleRecords::instance().startDaily(date);
    return source;
}

std::shared_ptr<PuzzleLevels> PuzzleLevels::endless(const PuzzleGenerator::Puzzle& puzzle) {
    std::shared_ptr<PuzzleLevels> source(
        new PuzzleLevels(Kind::Endless, puzzle.par(), puzzle.width, puzzle.height, puzzle.layout));
    source->family_ = puzzle.family;
    source->difficulty_ = puzzle.difficulty;
    return source;
}

std::shared_ptr<PuzzleLevels> PuzzleLevels::code(const BoardCode::Reading& reading) {
    std::shared_ptr<PuzzleLevels> source(
        new PuzzleLevels(Kind::Code, reading.par, reading.width, reading.height, reading.layout));
    source->family_ = BoardFamilies::familyOfKind(reading.kindNumber);
    return source;
}

std::string PuzzleLevels::name() const {
    switch (kind_) {
        case Kind::Daily:
            return date_.text();
        case Kind::Endless:
            return std::string(BoardFamilies::id(family_)) + " " + Difficulties::id(difficulty_);
        case Kind::Code:
            break;
    }
    return code_;
}

std::string PuzzleLevels::storedRecord() const {
    // A daily puzzle shows the stars of its day; the others start open every time.
    if (kind_ == Kind::Daily) {
        const DailyRecord::Day day = PuzzleRecords::instance().daily().day(date_);
        // One level, one character: a day stored with 2 stars gives solvedWith(2), while negative
        // stars fall through to kOpen.
        if (day.stars >= 0) return std::string(1, ProgressRecord::solvedWith(day.stars));
    }
    return std::string(1, ProgressRecord::kOpen);
}

std::string PuzzleLevels::storeRecord(const std::string& record) {
    // An empty record or an unsolved level gives a negative number, and nothing is stored.
    const int stars = record.empty() ? -1 : ProgressRecord::starsOf(record[0]);
    if (stars < 0) return record;
    if (kind_ == Kind::Daily) {
        PuzzleRecords::instance().solveDaily(date_, stars);
    } else if (kind_ == Kind::Endless && !counted_) {
        counted_ = true;
        PuzzleRecords::instance().addEndless(difficulty_, stars, false);
    }
    return record;
}

void PuzzleLevels::solvedWithHelp() {
    if (kind_ == Kind::Daily) {
        PuzzleRecords::instance().solveDailyWithHelp(date_);
    } else if (kind_ == Kind::Endless && !counted_) {
        // Set here too: once solved with help, a later solution of the same board adds no stars to
        // the tally.
        counted_ = true;
        PuzzleRecords::instance().addEndless(difficulty_, 0, true);
    }
}
