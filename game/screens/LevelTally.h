// The level list's count of solved levels by stars, and the text it shows for it.
#pragma once

#include <string>

// Counts of a pack's solved levels by the stars of their best solution, taken from a progress
// record ("3" to "0" solved, anything else not). A plain value.
struct LevelTally {
    int threeStars = 0;
    int twoStars = 0;
    int oneStar = 0;
    int noStars = 0;
    int levels = 0;

    // Reads the first `levelCount` characters of the record (fewer when it is shorter).
    static LevelTally of(const std::string& record, int levelCount);

    int solved() const { return threeStars + twoStars + oneStar + noStars; }

    // "12 (5, 4, 2, 1) / 150" in Challenge Mode, "12 / 150" in Relax Mode, where stars do not
    // count. The same in both languages.
    std::string text(bool challengeMode) const;
};
