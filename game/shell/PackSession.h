// The levels in play: their source and mode, the level played, its record and what it allows.
#pragma once

#include <memory>
#include <string>

#include "game/puzzle/LevelEntry.h"
#include "game/shell/LevelSource.h"

// One run of play over a source's levels in one mode, shared by the level list and the board:
// which level is played, the progress record in memory, which levels may be opened, stepping to
// the next or previous level, entering a solution, and the stars a level shows. The screens show
// what it answers and decide nothing of it.
//
// A level is open when its record character is anything but ProgressRecord::kLocked; a level
// outside the source or the record counts as locked. The record in memory is the one stored,
// made ready for play, and each change is stored at once through the source and announced
// (ShellNews::Kind::Progress), so every screen showing the record shows it afresh. Main thread
// only.
class PackSession {
public:
    // Plays `source` (not null) in Challenge Mode or Relax Mode from level `level` (kept as it
    // is when it lies outside the source: then no level is played). Loads the record at once.
    PackSession(std::shared_ptr<LevelSource> source, bool challengeMode, int level = 0);

    const LevelSource& source() const { return *source_; }
    std::string name() const { return source_->name(); }
    bool challengeMode() const { return challengeMode_; }
    int levelCount() const { return levelCount_; }

    // The level played, or last opened; 0-based. May lie outside the source (no level).
    int levelIndex() const { return level_; }
    // A level of the source is played.
    bool hasLevel() const { return contains(level_); }
    // The level played; only while hasLevel().
    const LevelEntry& level() const { return source_->level(level_); }
    const LevelEntry& level(int index) const { return source_->level(index); }
    bool contains(int index) const { return index >= 0 && index < levelCount_; }

    // The record: one character per level, at least levelCount() long once loaded.
    const std::string& record() const { return record_; }
    // Level i's character, or kLocked when i lies outside the source or the record.
    char recordChar(int index) const;
    // Whether level i may be opened.
    bool isOpen(int index) const;

    // Makes level i the one played, if it is open. False (nothing changes) otherwise.
    bool open(int index);
    // Moving on from the level played.
    enum class Step {
        Moved,   // the next (or previous) level is played now
        Locked,  // it exists but is locked, or this is the first level (previous): nothing changes
        PastEnd  // no level follows the last one (next only): whoever shows the level leaves
    };
    Step next();
    Step previous();

    // Enters a solution of the level played with `stars` (0 to 3): a better result replaces a
    // worse one, the next level opens, and the record is stored when it changed. True when the
    // next level was unlocked by it.
    bool recordSolution(int stars);
    // Makes the record new (only the first level open) and stores it in place of the stored
    // one: the only way a record loses solutions.
    void resetRecord();
    // Reads the stored record again (another game may have changed it).
    void reloadRecord();

    // The stars level i shows: -1 while it is not solved, else its record's stars; Relax Mode
    // shows every solution with full stars.
    int shownStars(int index) const;
    // The stars a solution earning `earned` shows: all of them in Relax Mode.
    int shownStarsOf(int earned) const;

    // Hints are the player's, not the session's: the stored count, one taken per hint played.
    int hintsLeft() const;
    bool spendHint();

private:
    void store();

    std::shared_ptr<LevelSource> source_;
    bool challengeMode_;
    int levelCount_;
    int level_;
    std::string record_;
};
