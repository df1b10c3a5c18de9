// The star picture the level list shows for one character of a progress record.
#pragma once

#include "game/puzzle/ProgressRecord.h"

namespace RecordMarks {

// The star picture (a file name under "images/") of a solved level: by stars in Challenge Mode,
// one full-stars picture for any solution in Relax Mode; nullptr for a level not solved.
inline const char* starImageFor(char mark, bool challengeMode) {
    const int stars = ProgressRecord::starsOf(mark);
    if (stars < 0) return nullptr;
    if (!challengeMode) return "star19.png";
    static const char* const kByStars[ProgressRecord::kMostStars + 1] = {
        "star_0.png", "star_12.png", "star_22.png", "star19.png"};
    return kByStars[stars];
}

}  // namespace RecordMarks
