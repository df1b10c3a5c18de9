// A source of levels kept in memory, for tests of sessions and of the screens that show them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/ProgressRecord.h"
#include "game/shell/LevelSource.h"

namespace shelltest {

// Levels of a test's own table and a record "stored" in the object: what a session stores is
// joined as the store joins it, and every store is counted.
class MemoryLevels : public LevelSource {
public:
    explicit MemoryLevels(std::vector<LevelEntry> levels, std::string stored = "",
                          std::string name = "Test Levels")
        : levels_(std::move(levels)), stored_(std::move(stored)), name_(std::move(name)) {}

    std::string name() const override { return name_; }
    int levelCount() const override { return static_cast<int>(levels_.size()); }
    const LevelEntry& level(int index) const override { return levels_[index]; }
    std::string storedRecord() const override { return stored_; }
    std::string storeRecord(const std::string& record) override {
        ++stores;
        stored_ = ProgressRecord::merged(stored_, record);
        return stored_;
    }
    void replaceRecord(const std::string& record) override {
        ++stores;
        stored_ = record;
    }

    const std::string& stored() const { return stored_; }
    // What another game stores meanwhile.
    void setStored(std::string record) { stored_ = std::move(record); }
    int stores = 0;

private:
    std::vector<LevelEntry> levels_;
    std::string stored_;
    std::string name_;
};

// `count` copies of one small solvable level (par 1): enough for the rules of a session.
inline std::vector<LevelEntry> levelsOfPar(int count, int par = 1) {
    return std::vector<LevelEntry>(static_cast<std::size_t>(count), LevelEntry{par, 4, 4,
                                                                               "o..."
                                                                               "...."
                                                                               "...."
                                                                               "..H."});
}

}  // namespace shelltest
