// The pack table and the walk over a level table to its terminating row.
#include "game/puzzle/Catalogue.h"

#include <cstring>

#include "game/puzzle/LevelTables.h"

namespace {

// Pack-list order. The 5x5-4 pack is complete but the pack list does not offer it.
const PackInfo kPackTable[Catalogue::kPackCount] = {
    {"Basic Pack", kBasicPackLevels, "recBasicPack", "recBasicPackRelax", "lpBasicPack"},
    {"5x4 Pack", k5x4PackLevels, "rec5x4Pack", "rec5x4PackRelax", "lp5x4Pack"},
    {"5x5-4 Pack", k5x5_4PackLevels, "rec5x5_4Pack", "rec5x5_4PackRelax", "lp5x5_4Pack"},
    {"5x5-2 Pack", k5x5_2PackLevels, "rec5x5_2Pack", "rec5x5_2PackRelax", "lp5x5_2Pack"},
    {"Slash 4x4 Pack", kSlash4x4PackLevels, "recSlash4x4Pack", "recSlash4x4PackRelax",
     "lpSlashPack"},
    {"Slash 5x4 Pack", kSlash5x4PackLevels, "recSlash5x4Pack", "recSlash5x4PackRelax",
     "lpSlashPack"},
    // Its keys name no board size; stored progress depends on them exactly as they are.
    {"Slash 5x5 Pack", kSlash5x5PackLevels, "recSlashPack", "recSlashPackRelax", "lpSlashPack"},
};

}  // namespace

const PackInfo* Catalogue::packTable() {
    return kPackTable;
}

const PackInfo* Catalogue::pack(int index) {
    if (index < 0 || index >= kPackCount) return nullptr;
    return &kPackTable[index];
}

const PackInfo* Catalogue::findPack(const char* name) {
    if (name == nullptr) return nullptr;
    for (const PackInfo& info : kPackTable) {
        if (std::strcmp(info.displayName, name) == 0) return &info;
    }
    return nullptr;
}

int Catalogue::levelCount(const LevelEntry* table) {
    if (table == nullptr) return 0;
    int count = 0;
    while (table[count].par != 0)
        ++count;
    return count;
}

bool Catalogue::levelFollows(const LevelEntry* table, int index) {
    if (table == nullptr || index < 0) return false;
    return table[index + 1].layout != nullptr;
}
