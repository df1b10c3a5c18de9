// The packs' names as a player reads them, in English and in Japanese.
#include "game/screens/PackNames.h"

#include <cstring>

namespace {

constexpr ScreenText kNames[] = {
    {"Basic Pack", "ベーシック パック"},
    {"5x4 Pack", "5x4 パック"},
    {"5x5-4 Pack", "5x5-4 パック"},
    {"5x5-2 Pack", "5x5-2 パック"},
    {"Slash 4x4 Pack", "スラッシュ 4x4 パック"},
    {"Slash 5x4 Pack", "スラッシュ 5x4 パック"},
    {"Slash 5x5 Pack", "スラッシュ 5x5 パック"},
};
constexpr ScreenText kRelax = {"Relax Mode", "リラックス モード"};
constexpr ScreenText kChallenge = {"Challenge Mode", "チャレンジ モード"};

}  // namespace

ScreenText PackNames::of(const char* displayName) {
    if (displayName == nullptr) return ScreenText{"", ""};
    for (const ScreenText& name : kNames) {
        if (std::strcmp(name.english, displayName) == 0) return name;
    }
    return ScreenText{displayName, displayName};
}

ScreenText PackNames::mode(bool challenge) {
    return challenge ? kChallenge : kRelax;
}
