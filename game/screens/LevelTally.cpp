// The level list's count of solved levels by stars, and the text it shows for it.
#include "game/screens/LevelTally.h"

#include <algorithm>

// Counts the digits of a progress record into stars and formats the counts for the list. The
// pack's size is kept beside the counts as the total shown, even when the record is shorter.
LevelTally LevelTally::of(const std::string& record, int levelCount) {
    LevelTally tally;
    tally.levels = levelCount;
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    const int read = std::clamp(static_cast<int>(record.size()), 0, std::max(levelCount, 0));
    for (int j = 0; j < read; ++j) {
        switch (record[j]) {
            case '3':
                ++tally.threeStars;
                break;
            case '2':
                ++tally.twoStars;
                break;
            case '1':
                ++tally.oneStar;
                break;
            case '0':
                ++tally.noStars;
                break;
            // Any other character leaves the level out of solved().
            default:
                break;
        }
    }
    return tally;
}

std::string LevelTally::text(bool challengeMode) const {
    const std::string of = " / " + std::to_string(levels);
    if (!challengeMode) return std::to_string(solved()) + of;
    // A record of "3310" for 4 levels reads "4 (2, 0, 1, 1) / 4".
    return std::to_string(solved()) + " (" + std::to_string(threeStars) + ", " +
           std::to_string(twoStars) + ", " + std::to_string(oneStar) + ", " +
           std::to_string(noStars) + ")" + of;
}
