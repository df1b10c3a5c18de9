// Input recorder.
#include "tests/harness/InputRecorder.h"

namespace harness {

void InputRecorder::touchesDelivered(int phase, const std::vector<engine::TouchPoint>& touches) {
    touchBatches.push_back({phase, touches});
}

void InputRecorder::keyDelivered(engine::KeyCode keyCode, bool pressed) {
    keys.push_back({keyCode, pressed});
}

void InputRecorder::clear() {
    touchBatches.clear();
    keys.clear();
}

}  // namespace harness
