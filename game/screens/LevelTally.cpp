// The level list's count of solved levels by stars, and the text it shows for it.
#include "game/screens/LevelTally.h"

#include <cstdio>

#include "game/screens/ScreenText.h"

namespace {

// TRANSLATORS: the level list's tally in Relax Mode: levels solved, then the pack's levels.
constexpr ScreenText kRelaxTally = N_("%d / %d");
// TRANSLATORS: the tally in Challenge Mode: levels solved, those with 3, 2, 1 and 0 stars, then
// the pack's levels.
constexpr ScreenText kChallengeTally = N_("%d (%d, %d, %d, %d) / %d");

}  // namespace

LevelTally LevelTally::of(const std::string& record, int levelCount) {
    return LevelTally{ProgressRecord::tally(record, levelCount), levelCount};
}

std::string LevelTally::text(bool challengeMode) const {
    char text[128];
    if (!challengeMode) {
        std::snprintf(text, sizeof text, kRelaxTally.shown(), counts.solved, levels);
        return text;
    }
    // Most stars first, as the star pictures run on the board.
    static_assert(ProgressRecord::kMostStars == 3, "the tally's text names four star counts");
    std::snprintf(text, sizeof text, kChallengeTally.shown(), counts.solved, counts.withStars[3],
                  counts.withStars[2], counts.withStars[1], counts.withStars[0], levels);
    return text;
}
