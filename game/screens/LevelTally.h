// The level list's count of solved levels by stars, and the text it shows for it.
#pragma once

#include <string>

#include "game/puzzle/ProgressRecord.h"

// A pack's progress record counted by the record's own rules, with the level count the text
// shows after the slash. A plain value.
struct LevelTally {
    ProgressRecord::Tally counts;
    int levels = 0;

    // Counts the first `levelCount` characters of the record (fewer when it is shorter).
    static LevelTally of(const std::string& record, int levelCount);

    // "12 (5, 4, 2, 1) / 150" in Challenge Mode, "12 / 150" in Relax Mode, where stars do not
    // count; each language words it in its catalogue (Japanese: "クリア 12（5・4・2・1） / 150").
    std::string text(bool challengeMode) const;
};
