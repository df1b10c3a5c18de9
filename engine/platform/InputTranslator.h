// Window-system input as the engine's: touch slots, the mouse as touch 0, keys through the
// platform's key table, the cursor as a design point.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/KeyTable.h"

namespace engine {

// Window-system button and key actions, as handleMouseButton and handleKey take them (GLFW's
// numbers, which the page uses as well).
enum InputAction { kActionRelease = 0, kActionPress = 1, kActionRepeat = 2 };
constexpr int kMouseButtonLeft = 0;

// Shared by both platforms, and needs no window: the window hands it what the window system
// reports, and it hands the sink touches in design units. Where the window system counts the
// client area in screen units other than framebuffer pixels (points on a high-density desktop),
// the cursor is scaled by their ratio (setWindowSize).
class InputTranslator {
public:
    // The viewport maps framebuffer pixels to design units; the keys turn key numbers into codes.
    // Both are kept by reference and outlive the translator.
    InputTranslator(const GLViewProtocol& viewport, const KeyTable& keys);

    // Where translated input goes; without a sink it is dropped. Plain reference.
    void setSink(InputSink* sink) { sink_ = sink; }
    InputSink* sink() const { return sink_; }

    // The client area in the window system's screen units (what the cursor comes in).
    void setWindowSize(const Size& size) { windowSize_ = size; }
    const Size& windowSize() const { return windowSize_; }

    // Positions in framebuffer pixels, y downwards. A touch takes the lowest free of the
    // kMaxTouches slots (a sixth is dropped); ids already down begin nothing, ids not down move
    // or end nothing.
    void injectTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

    // Buttons, actions, keys and modifier bits use the window system's numbers (the key
    // table's); positions are screen units of the client area; scroll offsets are GLFW's (x
    // grows towards the left). The left button is touch 0, begun only over the design area,
    // moved by the cursor while held wherever it goes.
    void handleMouseButton(int button, int action);
    void handleCursorPosition(double x, double y);
    void handleKey(int key, int action, int modifiers = 0);
    void handleCharacter(unsigned int codepoint);
    void handleScroll(double x, double y);

    // A point in framebuffer pixels in design units, y downwards.
    Vec2 toDesign(float x, float y) const;

    bool mouseCaptured() const { return mouseCaptured_; }
    // The cursor in framebuffer pixels.
    Vec2 cursor() const { return Vec2(cursorX_, cursorY_); }
    // A bit for every slot taken.
    int usedTouchSlots() const { return touchMask_; }

private:
    // Moves, ends or cancels the mapped touches among ids; false when the slot table is
    // inconsistent, and then nothing is handed on.
    bool collectTouches(int count, const int ids[], const float xs[], const float ys[],
                        bool freeSlots, std::vector<TouchPoint>& touches);
    void handOff(TouchPhase phase, const std::vector<TouchPoint>& touches);

    const GLViewProtocol& viewport_;
    const KeyTable& keys_;
    InputSink* sink_ = nullptr;
    Size windowSize_;
    bool mouseCaptured_ = false;
    float cursorX_ = 0.0f;
    float cursorY_ = 0.0f;
    // Which slots are taken (a bit each) and which window-system id holds which slot; the mouse
    // only ever uses id 0. Points are not kept here: the sink keeps them.
    int touchMask_ = 0;
    std::map<int, int> slotOfId_;
};

}  // namespace engine
