// One text a player reads on a screen, written in English and shown in the player's language.
#pragma once

#include "engine/platform/Translator.h"

// The English text is the key of its translations in the message catalogues (po/). Mark each
// with N_ (or NC_, with a context telling two uses of one English text apart) where it is
// written, so that the build's template of texts finds it:
//     constexpr ScreenText kBack = N_("Back");
// A comment "TRANSLATORS: ..." just above reaches the translators.
struct ScreenText {
    const char* english;
    // Until every screen's texts are marked, a Japanese text written beside the English one;
    // the catalogue's is shown (po/ja.po holds the same).
    const char* japanese = nullptr;
    const char* context = nullptr;

    // The text in the language set (ShellState applies the player's choice).
    const char* shown() const { return engine::Translator::text(context, english); }
    // The same; the language is the one ShellState applied when the screen read it.
    const char* in(bool) const { return shown(); }
};

constexpr ScreenText N_(const char* english) {
    return ScreenText{english, nullptr, nullptr};
}
constexpr ScreenText NC_(const char* context, const char* english) {
    return ScreenText{english, nullptr, context};
}
