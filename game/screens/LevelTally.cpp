// The level list's count of solved levels by stars, and the text it shows for it.
#include "game/screens/LevelTally.h"

LevelTally LevelTally::of(const std::string& record, int levelCount) {
    return LevelTally{ProgressRecord::tally(record, levelCount), levelCount};
}

std::string LevelTally::text(bool challengeMode) const {
    const std::string of = " / " + std::to_string(levels);
    if (!challengeMode) return std::to_string(counts.solved) + of;
    // Most stars first, as the star pictures run on the board.
    std::string byStars;
    for (int stars = ProgressRecord::kMostStars; stars >= 0; --stars) {
        if (!byStars.empty()) byStars += ", ";
        byStars += std::to_string(counts.withStars[static_cast<size_t>(stars)]);
    }
    return std::to_string(counts.solved) + " (" + byStars + ")" + of;
}
