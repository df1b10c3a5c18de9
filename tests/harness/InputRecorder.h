// Records the touches, keys, characters and scrolls a view hands on, and passes them to the
// director as the game's own sink would get them.
#pragma once

#include <string>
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
        bool repeat;
        int modifiers;
    };
    struct Scroll {
        engine::Vec2 point;
        engine::Vec2 offset;
    };

    // Records, then hands the input to the live director's event dispatcher, if any.
    void handleTouches(engine::TouchPhase phase,
                       const std::vector<engine::TouchPoint>& touches) override;
    void handleKey(const engine::KeyStroke& key) override;
    void handleCharacter(char32_t character) override;
    void handleScroll(const engine::Vec2& point, const engine::Vec2& offset) override;
    // Passed on only: a mouse passing over the window is no input a test counts.
    void handlePointer(const engine::Vec2& point) override;
    void clear();

    std::vector<TouchBatch> touchBatches;
    std::vector<Key> keys;
    std::u32string characters;
    std::vector<Scroll> scrolls;
};

}  // namespace harness
