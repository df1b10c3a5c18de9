// Records the touches and keys a view hands on, and passes them to the director as the game's
// own sink would get them.
#pragma once

#include <vector>

#include "engine/platform/InputSink.h"

namespace harness {

class InputRecorder : public engine::InputSink {
public:
    struct TouchBatch {
        engine::TouchPhase phase;
        std::vector<engine::TouchPoint> touches;
    };
    struct Key {
        engine::KeyCode code;
        bool pressed;
    };

    // Records, then hands the input to the live director's event dispatcher, if any.
    void handleTouches(engine::TouchPhase phase,
                       const std::vector<engine::TouchPoint>& touches) override;
    void handleKey(engine::KeyCode keyCode, bool pressed) override;
    void clear();

    std::vector<TouchBatch> touchBatches;
    std::vector<Key> keys;
};

}  // namespace harness
