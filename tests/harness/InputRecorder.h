// Records the touches and keys a view hands on, for tests of input translation.
#pragma once

#include <vector>

#include "engine/platform/GLView.h"

namespace harness {

class InputRecorder : public engine::InputObserver {
public:
    struct TouchBatch {
        int phase;
        std::vector<engine::TouchPoint> touches;
    };
    struct Key {
        engine::KeyCode code;
        bool pressed;
    };

    void touchesDelivered(int phase, const std::vector<engine::TouchPoint>& touches) override;
    void keyDelivered(engine::KeyCode keyCode, bool pressed) override;
    void clear();

    std::vector<TouchBatch> touchBatches;
    std::vector<Key> keys;
};

}  // namespace harness
