// Input recorder.
#include "tests/harness/InputRecorder.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace harness {

namespace {

// Asked at every call: a test may end the director while the view lives on.
engine::EventDispatcher* liveDispatcher() {
    // Null when no director exists; the handlers below then still record and only skip the passing
    // on.
    engine::Director* director = engine::Director::existingInstance();
    return director ? director->eventDispatcher() : nullptr;
}

}  // namespace

void InputRecorder::handleTouches(engine::TouchPhase phase,
                                  const std::vector<engine::TouchPoint>& touches) {
    // Recorded before it is passed on, so the batch is already in the list when a handler in the
    // game runs, even one that ends the director.
    touchBatches.push_back({phase, touches});
    if (engine::EventDispatcher* dispatcher = liveDispatcher()) {
        dispatcher->handleTouches(phase, touches);
    }
}

void InputRecorder::handleKey(const engine::KeyStroke& key) {
    // Press, repeat and release each add an entry of their own, so a key tapped once leaves two,
    // the first with pressed true and the second with it false.
    keys.push_back({key.code, key.pressed, key.repeat, key.modifiers});
    if (engine::EventDispatcher* dispatcher = liveDispatcher()) dispatcher->handleKey(key);
}

void InputRecorder::handleCharacter(char32_t character) {
    characters.push_back(character);
    if (engine::EventDispatcher* dispatcher = liveDispatcher())
        dispatcher->handleCharacter(character);
}

void InputRecorder::handleScroll(const engine::Vec2& point, const engine::Vec2& offset) {
    scrolls.push_back({point, offset});
    if (engine::EventDispatcher* dispatcher = liveDispatcher())
        dispatcher->handleScroll(point, offset);
}

void InputRecorder::handlePointer(const engine::Vec2& point) {
    if (engine::EventDispatcher* dispatcher = liveDispatcher()) dispatcher->handlePointer(point);
}

// Empties only the records. The recorder stays the view's sink and goes on passing input to the
// dispatcher, so a test can clear between two steps and count afresh.
void InputRecorder::clear() {
    touchBatches.clear();
    keys.clear();
    characters.clear();
    scrolls.clear();
}

}  // namespace harness
