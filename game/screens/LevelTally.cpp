// The level list's count of solved levels by stars, and the text it shows for it.
#include "game/screens/LevelTally.h"

LevelTally LevelTally::of(const std::string& record, int levelCount) {
    return LevelTally{ProgressRecord::tally(record, levelCount), levelCount};
}

std::string LevelTally::text(bool challengeMode, bool japanese) const {
    const std::string of = " / " + std::to_string(levels);
    const std::string solved = (japanese ? "クリア " : "") + std::to_string(counts.solved);
    if (!challengeMode) return solved + of;
    // Most stars first, as the star pictures run on the board.
    std::string byStars;
    for (int stars = ProgressRecord::kMostStars; stars >= 0; --stars) {
        if (!byStars.empty()) byStars += japanese ? "・" : ", ";
        byStars += std::to_string(counts.withStars[static_cast<size_t>(stars)]);
    }
    if (japanese) return solved + "（" + byStars + "）" + of;
    return solved + " (" + byStars + ")" + of;
}
