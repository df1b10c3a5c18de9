// A catalogue pack played in one mode, as a source of levels with its stored progress record.
#pragma once

#include <string>

#include "game/puzzle/PackInfo.h"
#include "game/shell/LevelSource.h"

// The levels of one row of the pack table and the record of that pack in the mode chosen
// (Challenge and Relax keep separate records), stored in the settings store under the row's key.
// The Basic Pack in Challenge Mode also reads the old progress file "record.txt" while no record
// is stored: its only record lived there before the store.
class PackLevels : public LevelSource {
public:
    // The row is static catalogue data: held by reference, never freed.
    PackLevels(const PackInfo& pack, bool challengeMode);

    std::string name() const override;
    int levelCount() const override { return levelCount_; }
    const LevelEntry& level(int index) const override { return pack_.levelTable[index]; }
    std::string storedRecord() const override;
    std::string storeRecord(const std::string& record) override;
    void replaceRecord(const std::string& record) override;
    // One key per pack and mode: the record's key with "Page" after it ("recBasicPackPage",
    // "recSlash4x4PackRelaxPage"). The pack table's keys ("lpBasicPack"), one per pack for both
    // modes and one for all three slash packs, are only read, while the new key is missing.
    std::string pageKey() const override;
    std::string legacyPageKey() const override;

    const PackInfo& pack() const { return pack_; }
    // The record's settings key for the mode in force.
    const std::string& recordKey() const { return recordKey_; }

private:
    const PackInfo& pack_;
    std::string recordKey_;
    int levelCount_;
};
