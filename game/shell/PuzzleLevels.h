// A generated puzzle or a board read from a code, as a source of one level for the board.
#pragma once

#include <memory>
#include <string>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "game/shell/LevelSource.h"

// Plays on the same board and session as a pack's levels, with a record of its own: a daily
// puzzle's result goes to the daily record (PuzzleRecords), an endless puzzle's first solution
// to the endless tally, and a code's board keeps nothing. None has a next level in the session:
// an endless board asks for a new puzzle instead (the board's Next).
//
// A puzzle solved while its solution was shown is solved with help: solvedWithHelp() is told
// instead of a record being stored, so it earns no stars and extends no streak.
class PuzzleLevels : public LevelSource {
public:
    enum class Kind { Daily, Endless, Code };

    // The puzzle of `date` (today's or an earlier day's); marks the day started.
    static std::shared_ptr<PuzzleLevels> daily(const CalendarDate& date,
                                               const PuzzleGenerator::Puzzle& puzzle);
    static std::shared_ptr<PuzzleLevels> endless(const PuzzleGenerator::Puzzle& puzzle);
    // The board of a code that read without a problem.
    static std::shared_ptr<PuzzleLevels> code(const BoardCode::Reading& reading);

    // The level's layout points into this source's own copy, which a copy would not carry.
    PuzzleLevels(const PuzzleLevels&) = delete;
    PuzzleLevels& operator=(const PuzzleLevels&) = delete;

    Kind kind() const { return kind_; }
    const CalendarDate& date() const { return date_; }
    BoardFamily family() const { return family_; }
    Difficulty difficulty() const { return difficulty_; }
    // The board's code as people write it: "K7M-2QX".
    const std::string& code() const { return code_; }

    std::string name() const override;
    int levelCount() const override { return 1; }
    const LevelEntry& level(int) const override { return entry_; }
    std::string storedRecord() const override;
    std::string storeRecord(const std::string& record) override;
    void replaceRecord(const std::string&) override {}

    void solvedWithHelp();

private:
    PuzzleLevels(Kind kind, int par, int width, int height, const std::string& layout);

    Kind kind_;
    CalendarDate date_;
    BoardFamily family_ = BoardFamily::Plain4x4;
    Difficulty difficulty_ = Difficulty::Easy;
    std::string layout_;
    std::string code_;
    LevelEntry entry_;
    // An endless puzzle counts once in the tally, with its first solution.
    bool counted_ = false;
};
