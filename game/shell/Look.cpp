// The colours the screens draw with, in the usual look or the high-contrast one.
#include "game/shell/Look.h"

#include "game/shell/ShellState.h"

const Look& Look::usual() {
    static const Look look = {
        engine::Color4F(0.8f, 1.0f, 0.8f, 1.0f),
        engine::Color4F(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f),
        engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f),
        engine::Color4F(0.8f, 1.0f, 0.8f, 1.0f),
        engine::Color4F(0.75f, 0.75f, 1.0f, 1.0f),
        engine::Color3B(0, 0, 0),
        // Grey enough to read on the pale page (3.5 : 1), still far from the open levels' black.
        engine::Color3B(128, 128, 128),
        engine::Color4F(0.5f, 0.5f, 0.5f, 1.0f),
        engine::Color4F(0, 0, 0, 0),
        70,
    };
    return look;
}

const Look& Look::highContrast() {
    // White cells under black pieces; the balls of that look are dark enough to stand out on
    // white and light enough to stand out on black. Locked numbers are a grey that stands 4.5:1
    // against both the white page and the black of the open ones.
    static const Look look = {
        engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f),  engine::Color4F(0.45f, 0.45f, 0.45f, 1.0f),
        engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f),  engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f),
        engine::Color4F(1.0f, 0.85f, 0.0f, 1.0f), engine::Color3B(0, 0, 0),
        engine::Color3B(118, 118, 118),           engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f),
        engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f),  200,
    };
    return look;
}

const Look& Look::current() {
    return ShellState::instance().lookIsHighContrast() ? highContrast() : usual();
}
