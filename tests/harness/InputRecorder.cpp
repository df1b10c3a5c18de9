// Input recorder.
#include "tests/harness/InputRecorder.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace harness {

namespace {

// Asked at every call: a test may end the director while the view lives on.
engine::EventDispatcher* liveDispatcher() {
    engine::Director* director = engine::Director::existingInstance();
    return director ? director->eventDispatcher() : nullptr;
}

}  // namespace

void InputRecorder::handleTouches(engine::TouchPhase phase,
                                  const std::vector<engine::TouchPoint>& touches) {
    touchBatches.push_back({phase, touches});
    if (engine::EventDispatcher* dispatcher = liveDispatcher()) {
        dispatcher->handleTouches(phase, touches);
    }
}

void InputRecorder::handleKey(engine::KeyCode keyCode, bool pressed) {
    keys.push_back({keyCode, pressed});
    if (engine::EventDispatcher* dispatcher = liveDispatcher())
        dispatcher->handleKey(keyCode, pressed);
}

void InputRecorder::clear() {
    touchBatches.clear();
    keys.clear();
}

}  // namespace harness
