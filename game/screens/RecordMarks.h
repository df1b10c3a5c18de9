// The star picture the level list shows for a level's stars.
#pragma once

#include "game/puzzle/ProgressRecord.h"

namespace RecordMarks {

// The star picture (a file name under "images/") of a level showing `shownStars` (0 to 3, as
// PackSession::shownStars answers: in Relax Mode every solution shows all three); nullptr for a
// level not solved (-1).
inline const char* starImageFor(int shownStars) {
    if (shownStars < 0 || shownStars > ProgressRecord::kMostStars) return nullptr;
    static const char* const kByStars[ProgressRecord::kMostStars + 1] = {
        "star_0.png", "star_12.png", "star_22.png", "star19.png"};
    return kByStars[shownStars];
}

}  // namespace RecordMarks
