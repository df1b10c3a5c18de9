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

class InputSink {
public:
    virtual ~InputSink() = default;
    // One phase for every touch that changed in one window event, in slot order.
    virtual void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) = 0;
    // Also for keys the engine has no code for (KeyCode::None); repeats never come here.
    virtual void handleKey(KeyCode keyCode, bool pressed) = 0;
};

}  // namespace engine
