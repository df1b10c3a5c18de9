// Touch slots, the mouse as touch 0, keys and the cursor in design units.
#include "engine/platform/InputTranslator.h"

namespace engine {

// Window positions arrive in framebuffer pixels, become design units in toDesign and reach the
// sink through handOff or a direct call. Touches and the left mouse button share one slot table,
// touchMask_ together with slotOfId_: a begin fills both, an end or cancel clears both, a move
// only reads them. The mouse uses the same inject calls under id 0, at the position
// handleCursorPosition stored last, so a click or scroll lands where the latest cursor event left
// it.
InputTranslator::InputTranslator(const GLViewProtocol& viewport, const KeyTable& keys)
    : viewport_(viewport), keys_(keys) {}

Vec2 InputTranslator::toDesign(float x, float y) const {
    // The origin comes off before the scaling: with the area starting at x 100 and a scale of 2,
    // pixel 300 becomes 100. Nothing is clamped, so a point left of or above the area comes out
    // negative.
    const Rect& area = viewport_.drawArea();
    return Vec2((x - area.origin.x) / viewport_.scaleX(), (y - area.origin.y) / viewport_.scaleY());
}

void InputTranslator::injectTouchesBegin(int count, const int ids[], const float xs[],
                                         const float ys[]) {
    std::vector<TouchPoint> began;
    for (int i = 0; i < count; ++i) {
        // The id is recorded as soon as it gets a slot, so this also skips an id listed twice in
        // one call.
        if (slotOfId_.count(ids[i])) continue;
        // Finds the lowest clear bit: with slots 0 and 2 taken (mask 5), the next touch gets slot
        // 1.
        int slot = 0;
        while (slot < kMaxTouches && (touchMask_ & (1 << slot)))
            ++slot;
        if (slot == kMaxTouches) continue;  // a sixth touch is dropped
        touchMask_ |= 1 << slot;
        slotOfId_[ids[i]] = slot;
        began.push_back(TouchPoint{slot, toDesign(xs[i], ys[i])});
    }
    if (!began.empty()) handOff(TouchPhase::Began, began);
}

void InputTranslator::injectTouchesMove(int count, const int ids[], const float xs[],
                                        const float ys[]) {
    std::vector<TouchPoint> moved;
    if (collectTouches(count, ids, xs, ys, false, moved) && !moved.empty()) {
        handOff(TouchPhase::Moved, moved);
    }
}

void InputTranslator::injectTouchesEnd(int count, const int ids[], const float xs[],
                                       const float ys[]) {
    std::vector<TouchPoint> ended;
    if (collectTouches(count, ids, xs, ys, true, ended) && !ended.empty()) {
        handOff(TouchPhase::Ended, ended);
    }
}

void InputTranslator::injectTouchesCancel(int count, const int ids[], const float xs[],
                                          const float ys[]) {
    std::vector<TouchPoint> cancelled;
    if (collectTouches(count, ids, xs, ys, true, cancelled) && !cancelled.empty()) {
        handOff(TouchPhase::Cancelled, cancelled);
    }
}

bool InputTranslator::collectTouches(int count, const int ids[], const float xs[], const float ys[],
                                     bool freeSlots, std::vector<TouchPoint>& touches) {
    for (int i = 0; i < count; ++i) {
        auto found = slotOfId_.find(ids[i]);
        if (found == slotOfId_.end()) continue;
        const int slot = found->second;
        if (!(touchMask_ & (1 << slot))) return false;  // inconsistent: abandon the whole call
        touches.push_back(TouchPoint{slot, toDesign(xs[i], ys[i])});
        // Freed while looping, so an id repeated in the same call is no longer found and ends only
        // once.
        if (freeSlots) {
            touchMask_ &= ~(1 << slot);
            slotOfId_.erase(found);
        }
    }
    return true;
}

void InputTranslator::handOff(TouchPhase phase, const std::vector<TouchPoint>& touches) {
    if (sink_) sink_->handleTouches(phase, touches);
}

void InputTranslator::handleMouseButton(int button, int action) {
    if (button != kMouseButtonLeft) return;
    const int id = 0;
    if (action == kActionPress) {
        // Set even when the press misses the design area. Id 0 then holds no slot, so until the
        // release cursor moves reach the sink neither as touches nor as hovering.
        mouseCaptured_ = true;
        const Rect& area = viewport_.drawArea();
        // While the draw area is still zero there is nothing to test against, and a press anywhere
        // counts.
        if (area.isZero() || area.containsPoint(Vec2(cursorX_, cursorY_))) {
            injectTouchesBegin(1, &id, &cursorX_, &cursorY_);
        }
    } else if (action == kActionRelease && mouseCaptured_) {
        mouseCaptured_ = false;
        injectTouchesEnd(1, &id, &cursorX_, &cursorY_);
    }
}

void InputTranslator::handleCursorPosition(double x, double y) {
    // The cursor comes in screen units of the client area; touches map from framebuffer pixels.
    const Size& frame = viewport_.frameSize();
    // A window 800 units wide over a 1600 pixel frame gives 2, so cursor x 100 becomes 200. A
    // window size of zero falls back to 1 instead of dividing by it.
    const float pixelsX = windowSize_.width > 0 ? frame.width / windowSize_.width : 1.0f;
    const float pixelsY = windowSize_.height > 0 ? frame.height / windowSize_.height : 1.0f;
    cursorX_ = static_cast<float>(x) * pixelsX;
    cursorY_ = static_cast<float>(y) * pixelsY;
    if (mouseCaptured_) {
        const int id = 0;
        injectTouchesMove(1, &id, &cursorX_, &cursorY_);
    } else if (sink_) {
        sink_->handlePointer(toDesign(cursorX_, cursorY_));
    }
}

void InputTranslator::handleKey(int key, int action, int modifiers) {
    if (!sink_) return;
    KeyStroke stroke;
    stroke.code = keys_.code(key);
    // A repeat counts as pressed too, so it arrives with both pressed and repeat set.
    stroke.pressed = action != kActionRelease;
    stroke.repeat = action == kActionRepeat;
    stroke.modifiers = keys_.engineModifiers(modifiers);
    sink_->handleKey(stroke);
}

void InputTranslator::handleCharacter(unsigned int codepoint) {
    if (sink_) sink_->handleCharacter(static_cast<char32_t>(codepoint));
}

void InputTranslator::handleScroll(double x, double y) {
    if (!sink_) return;
    // The window system counts horizontal scrolling towards the left as positive (GLFW's way);
    // the engine the other way.
    sink_->handleScroll(toDesign(cursorX_, cursorY_),
                        Vec2(static_cast<float>(-x), static_cast<float>(y)));
}

}  // namespace engine
