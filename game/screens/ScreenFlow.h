// How one screen opens the next: in a scene of its own, turned in by a one-second flip (or, for
// a player who asked for less motion, a quick fade through black that takes as long).
#pragma once

namespace engine {
class Layer;
}

class ScreenFlow {
public:
    // The axis the screens turn about: the title, pack list and board turn about the vertical
    // axis, the settings about the horizontal one.
    enum class Turn { AboutVertical, AboutHorizontal };

    static constexpr float kFlipSeconds = 1.0f;
    // The fade out and back in of less motion, within the flip's second.
    static constexpr float kFadeSeconds = 0.3f;
    // Text menu items of the title, the pack list and the screens after them, per 400 units of
    // visible width.
    static constexpr float kItemFontPer400 = 36;

    // Stacks `screen` (a new layer, in no scene yet) over the running scene in a new scene of its
    // own, with the flip. Nothing happens without a screen.
    static void open(engine::Layer* screen, Turn turn);
    // The same in place of the running scene, which is not gone back to: the lesson before a
    // first level gives way to that level.
    static void replace(engine::Layer* screen, Turn turn);

    // A scene change asked for in this frame has not happened yet: a second tap in the same event
    // pump must not stack another screen on top, nor act on a screen already popped.
    static bool changePending();
};
