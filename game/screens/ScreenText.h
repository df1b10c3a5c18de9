// One text a player reads on a screen, written in English and shown in the player's language.
#pragma once

#include <cstdio>
#include <string>

#include "engine/platform/Translator.h"

// The English text is the key of its translations in the message catalogues (po/). Mark each
// with N_ (or NC_, with a context telling two uses of one English text apart) where it is
// written, so that the build's template of texts finds it:
//     constexpr ScreenText kBack = N_("Back");
// A comment "TRANSLATORS: ..." just above reaches the translators. A screen calls
// ShellState::applyLanguage as it is made; its texts are then in the player's language.
// Made only by N_ and NC_, so a text written as the old English and Japanese pair does not
// compile (it would have taken the Japanese for a context).
class ScreenText {
public:
    // No text (a help line's empty action).
    constexpr ScreenText() = default;

    const char* english() const { return english_; }
    const char* context() const { return context_; }
    // The text in the language applied.
    const char* shown() const { return engine::Translator::text(context_, english_); }
    // The text in another language, which stays unapplied.
    std::string in(const std::string& language) const {
        return engine::Translator::textIn(language, context_, english_);
    }
    // A text with numbers ("Level %d"), filled in after translation. Every catalogue's
    // placeholders are the English text's: msgfmt --check refuses a catalogue otherwise.
    std::string with(int a) const { return filled(a, 0); }
    std::string with(int a, int b) const { return filled(a, b); }

private:
    constexpr ScreenText(const char* english, const char* context)
        : english_(english), context_(context) {}
    friend constexpr ScreenText N_(const char* english);
    friend constexpr ScreenText NC_(const char* context, const char* english);

    const char* english_ = nullptr;
    const char* context_ = nullptr;

    std::string filled(int a, int b) const {
        char text[256];
        std::snprintf(text, sizeof text, shown(), a, b);
        return text;
    }
};

constexpr ScreenText N_(const char* english) {
    return ScreenText(english, nullptr);
}
constexpr ScreenText NC_(const char* context, const char* english) {
    return ScreenText(english, context);
}
