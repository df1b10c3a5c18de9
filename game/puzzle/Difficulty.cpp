// Difficulty names for settings and tools.
#include "game/puzzle/Difficulty.h"

namespace {

// Maps difficulties to their fixed ids and back; the ids must stand in enumerator order, because
// id() and fromId() pair them by number.
constexpr const char* kIds[kDifficultyCount] = {"easy", "medium", "hard", "expert"};

}  // namespace

namespace Difficulties {

Difficulty at(int i) {
    if (i < 0 || i >= kDifficultyCount) return Difficulty::Easy;
    return static_cast<Difficulty>(i);
}

int numberOf(Difficulty d) {
    return static_cast<int>(d);
}

const char* id(Difficulty d) {
    return kIds[numberOf(d)];
}

// Matches the whole id, case included; `out` keeps its value on failure.
bool fromId(const std::string& text, Difficulty& out) {
    for (int i = 0; i < kDifficultyCount; ++i) {
        if (text == kIds[i]) {
            out = at(i);
            return true;
        }
    }
    return false;
}

}  // namespace Difficulties
