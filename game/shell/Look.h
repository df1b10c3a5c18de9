// The colours the screens draw with, in the usual look or the high-contrast one.
#pragma once

#include <cstdint>

#include "engine/core/Color.h"

// What the player must tell apart stands at 3:1 at least in the high-contrast look (measured by
// its test from drawn pixels): pieces against the cells, the ball against blocks and hole, locked
// against open levels, the dialog's text against its box. The pictures of that look are
// resources/images/contrast/, which FileUtils finds first while it is on.
struct Look {
    engine::Color4F board;
    engine::Color4F boardDot;
    engine::Color4F wall;
    engine::Color4F levelPage;
    engine::Color4F levelMarker;
    engine::Color3B openNumber;
    engine::Color3B lockedNumber;
    engine::Color4F dialogBox;
    // Drawn around the dialog's box when its alpha is above 0.
    engine::Color4F dialogEdge;
    // The opacity of a board button that would do nothing: dim, yet (in the high-contrast look)
    // still 3:1 against the black around it.
    std::uint8_t dimButtonOpacity;

    static const Look& usual();
    static const Look& highContrast();
    // The look in force (ShellState::applyLook chose it).
    static const Look& current();
};
