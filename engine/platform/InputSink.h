// Where the window view hands the input it has translated; the view knows nothing of listeners.
#pragma once

#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

namespace engine {

// The most touches down at once; a touch's id is its slot, 0 to kMaxTouches - 1.
constexpr int kMaxTouches = 5;

// Touch phases, in the numbering touch events carry.
enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// One touch as the view reports it: its slot and where it is now, in design units with y growing
// downwards. Only the receiver keeps points: where a touch began and where it was before are its
// business.
struct TouchPoint {
    int id = 0;
    Vec2 point;
};

// One key going down, repeating while held, or coming up, with the modifiers held with it.
struct KeyStroke {
    KeyCode code = KeyCode::None;
    // False when the key is released.
    bool pressed = true;
    // A press the keyboard (or a held gamepad direction) repeats; the first press is not one.
    bool repeat = false;
    // KeyModifier bits.
    int modifiers = 0;
};

class InputSink {
public:
    virtual ~InputSink() = default;
    // One phase for every touch that changed in one window event, in slot order.
    virtual void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) = 0;
    // Also for keys the engine has no code for (KeyCode::None), and for repeats.
    virtual void handleKey(const KeyStroke& key) = 0;
    // A character typed, as the keyboard layout makes it (a Unicode code point): "?" arrives
    // as '?' wherever the layout puts it.
    virtual void handleCharacter(char32_t character) = 0;
    // The wheel or a touchpad scrolled by `offset` notches (fractions from a touchpad): x grows
    // towards the right, y upwards (the wheel turned away from the player). `point` is the
    // cursor in design units, y growing downwards, as touches carry it.
    virtual void handleScroll(const Vec2& point, const Vec2& offset) = 0;
    // The mouse moved over the window with no button held, to `point` (design units, y growing
    // downwards): what is under it may light up. A finger never hovers.
    virtual void handlePointer(const Vec2& point) { (void)point; }
};

}  // namespace engine
