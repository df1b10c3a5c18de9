// The built-in puzzle catalogue: the pack table and the questions asked of a level table.
#pragma once

#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/PackInfo.h"

// All data is compiled in and has static lifetime; nothing here allocates or can fail.
class Catalogue {
public:
    // Number of rows of the pack table.
    static constexpr int kPackCount = 7;

    // The pack table in pack-list order; kPackCount rows, static, never freed.
    static const PackInfo* packTable();

    // Row i (0-based) of the pack table, or nullptr when i is out of range.
    static const PackInfo* pack(int index);

    // The row whose display name is `name`, or nullptr.
    static const PackInfo* findPack(const char* name);

    // Number of rows before the first row with par 0; 0 for a null table.
    static int levelCount(const LevelEntry* table);

    // Whether a level comes after level `index` (0-based). May read the terminating row, so
    // `index` must be within the table's count.
    static bool levelFollows(const LevelEntry* table, int index);
};
