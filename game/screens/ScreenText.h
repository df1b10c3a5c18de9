// One text a player reads on a screen, in English and in Japanese.
#pragma once

struct ScreenText {
    const char* english;
    const char* japanese;
    const char* in(bool japaneseShown) const { return japaneseShown ? japanese : english; }
};
