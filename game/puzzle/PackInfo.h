// One row of the pack table: a pack's name, its levels and the keys its progress is stored under.
#pragma once

#include "game/puzzle/LevelEntry.h"

// Every pointer refers to static, read-only data; holders keep plain pointers and free nothing.
struct PackInfo {
    // Shown on the pack list and the level list.
    const char* displayName;
    // The pack's levels, closed by a terminating row.
    const LevelEntry* levelTable;
    // Stored progress record of the pack in Challenge Mode.
    const char* challengeRecordKey;
    // Stored progress record of the pack in Relax Mode.
    const char* relaxRecordKey;
    // Remembered level-list page; the slash packs share one.
    const char* pageKey;
};
