// The shared half of the window view: design-area viewport, the window's size and place as the
// window system reports them, and the translation of input.
#include "engine/platform/GLView.h"

#include <algorithm>

#include "engine/platform/OpenGL.h"
#include "engine/platform/ViewClient.h"

namespace engine {

namespace {

// Tracks the window's geometry and turns window-system events into calls on the view client and
// the input sink, either of which may be absent. Size and position events update the stored
// frames, and toDesign uses the current draw area and scale to map framebuffer pixels to design
// units. The left mouse button goes through the same inject functions as touches, which swap
// outside ids for small slot numbers before the batch is handed on.
GLView* registeredView = nullptr;

}  // namespace

GLView* GLView::createWindowed(const std::string& title, const Size& size) {
    // The size is captured by value and the monitor list ignored, so a fixed size goes through the
    // same opening path as a chosen placement.
    return createWindowed(title, [size](const std::vector<MonitorArea>&) {
        WindowPlacement placement;
        placement.frame.size = size;
        return placement;
    });
}

GLView* GLView::createWindowed(const std::string& title, const PlacementChoice& choose,
                               const Preparation& prepare) {
    auto* view = new GLView();
    if (!view->openWindow(title, choose, prepare)) {
        view->release();
        return nullptr;
    }
    // The caller gets an autoreleased view and must retain it to keep it.
    view->autorelease();
    return view;
}

void GLView::keepFrame(int width, int height) {
    lastFrame_.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame_.data());
    // GL rows run bottom to top; pictures are stored top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Only half the rows are visited, as each swap settles two: with a height of 5, rows 0 and 4
    // then 1 and 3 change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(lastFrame_.begin() + y * row, lastFrame_.begin() + (y + 1) * row,
                         lastFrame_.begin() + (height - 1 - y) * row);
    }
    lastFrameWidth_ = width;
    lastFrameHeight_ = height;
}

void GLView::setInstance(GLView* view) {
    registeredView = view;
}

GLView* GLView::instance() {
    return registeredView;
}

void GLView::recomputeScale() {
    computeScale();
    // Told only after the scale is computed, so the client reads the new geometry.
    if (client_) client_->viewGeometryChanged();
}

WindowPlacement GLView::placement() const {
    WindowPlacement placement;
    // The windowed frame is not updated in full screen, so this still gives the size and place the
    // window had before.
    placement.frame = windowedFrame_;
    placement.positioned = true;
    placement.fullScreen = isFullScreen();
    return placement;
}

void GLView::setMinimumSize(const Size& size) {
    minimumSize_ = size;
    applySizeLimits();
}

void GLView::tellPlacement() {
    if (placementListener_) placementListener_(placement());
}

void GLView::setDesignArea(float width, float height, FitPolicy policy) {
    // A zero side leaves the previous design area and policy in force.
    if (width == 0.0f || height == 0.0f) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    recomputeScale();
}

void GLView::setTitle(const std::string& title) {
    GLViewProtocol::setTitle(title);
}

void GLView::setViewportInDesignUnits(float x, float y, float w, float h) {
    // Without a window the call is dropped before it reaches GL.
    if (!hasWindow()) return;
    const PixelBox box = designToPixels(x, y, w, h);
    glViewport(box.x, box.y, box.width, box.height);
}

void GLView::setScissorInDesignUnits(float x, float y, float w, float h) {
    if (!hasWindow()) return;
    const PixelBox box = designToPixels(x, y, w, h);
    glScissor(box.x, box.y, box.width, box.height);
}

Rect GLView::scissorRect() const {
    if (!hasWindow()) return Rect();
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return pixelsToDesign(PixelBox{box[0], box[1], box[2], box[3]});
}

Vec2 GLView::toDesign(float x, float y) const {
    // With a draw area starting at x 100 and a scale of 2, pixel 300 becomes design x 100.
    return Vec2((x - drawArea_.origin.x) / scaleX_, (y - drawArea_.origin.y) / scaleY_);
}

// Gives each new id the lowest free slot, so slot numbers stay below kMaxTouches whatever ids the
// window system uses. With slots 0 and 2 taken (mask 101 in binary), the next touch gets slot 1.
void GLView::injectTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<TouchPoint> began;
    for (int i = 0; i < count; ++i) {
        // An id that is already down keeps its slot; a second begin for it is ignored.
        if (slotOfId_.count(ids[i])) continue;
        int slot = 0;
        while (slot < kMaxTouches && (touchMask_ & (1 << slot)))
            ++slot;
        if (slot == kMaxTouches) continue;  // a sixth touch is dropped
        touchMask_ |= 1 << slot;
        slotOfId_[ids[i]] = slot;
        began.push_back(TouchPoint{slot, toDesign(xs[i], ys[i])});
    }
    if (!began.empty()) handOffTouches(TouchPhase::Began, began);
}

void GLView::injectTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<TouchPoint> moved;
    if (collectTouches(count, ids, xs, ys, false, moved) && !moved.empty()) {
        handOffTouches(TouchPhase::Moved, moved);
    }
}

void GLView::injectTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<TouchPoint> ended;
    if (collectTouches(count, ids, xs, ys, true, ended) && !ended.empty()) {
        handOffTouches(TouchPhase::Ended, ended);
    }
}

void GLView::injectTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<TouchPoint> cancelled;
    if (collectTouches(count, ids, xs, ys, true, cancelled) && !cancelled.empty()) {
        handOffTouches(TouchPhase::Cancelled, cancelled);
    }
}

// Looks up the slots of known ids and appends their touches in design units. Ends and cancels pass
// freeSlots to give the slots back, while moves keep them.
bool GLView::collectTouches(int count, const int ids[], const float xs[], const float ys[],
                            bool freeSlots, std::vector<TouchPoint>& touches) {
    for (int i = 0; i < count; ++i) {
        auto found = slotOfId_.find(ids[i]);
        // Ids without a slot, such as a touch dropped at begin, are skipped without failing the
        // rest.
        if (found == slotOfId_.end()) continue;
        const int slot = found->second;
        if (!(touchMask_ & (1 << slot))) return false;  // inconsistent: abandon the whole call
        touches.push_back(TouchPoint{slot, toDesign(xs[i], ys[i])});
        if (freeSlots) {
            // The mask bit and the map entry go together; begin relies on both agreeing about
            // which slots are taken.
            touchMask_ &= ~(1 << slot);
            slotOfId_.erase(found);
        }
    }
    return true;
}

void GLView::handOffTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) {
    if (inputSink_) inputSink_->handleTouches(phase, touches);
}

void GLView::handleMouseButton(int button, int action) {
    if (button != kMouseButtonLeft) return;
    const int id = 0;
    if (action == kActionPress) {
        // Set even for a press outside the draw area. No touch begins then, so the moves and
        // release that follow find no slot for id 0 and are skipped.
        mouseCaptured_ = true;
        // A zero draw area sets no bounds, so a press anywhere counts.
        if (drawArea_.isZero() || drawArea_.containsPoint(Vec2(cursorX_, cursorY_))) {
            injectTouchesBegin(1, &id, &cursorX_, &cursorY_);
        }
    } else if (action == kActionRelease && mouseCaptured_) {
        mouseCaptured_ = false;
        injectTouchesEnd(1, &id, &cursorX_, &cursorY_);
    }
}

void GLView::handleCursorPosition(double x, double y) {
    // The cursor comes in screen units of the client area; touches map from framebuffer pixels.
    const float pixelsX = windowSize_.width > 0 ? frameSize_.width / windowSize_.width : 1.0f;
    const float pixelsY = windowSize_.height > 0 ? frameSize_.height / windowSize_.height : 1.0f;
    // A window 800 units wide with a framebuffer of 1600 pixels gives a factor of 2, so cursor x
    // 100 becomes 200. The position is stored even with no button down, because presses and
    // scrolling read it.
    cursorX_ = static_cast<float>(x) * pixelsX;
    cursorY_ = static_cast<float>(y) * pixelsY;
    if (mouseCaptured_) {
        const int id = 0;
        injectTouchesMove(1, &id, &cursorX_, &cursorY_);
    }
}

void GLView::handleKey(int key, int action, int modifiers) {
    if (!inputSink_) return;
    KeyStroke stroke;
    stroke.code = keyCode(key);
    // A repeat counts as pressed too; the repeat flag tells it from the first press.
    stroke.pressed = action != kActionRelease;
    stroke.repeat = action == kActionRepeat;
    stroke.modifiers = engineModifiers(modifiers);
    inputSink_->handleKey(stroke);
}

void GLView::handleCharacter(unsigned int codepoint) {
    if (inputSink_) inputSink_->handleCharacter(static_cast<char32_t>(codepoint));
}

void GLView::handleScroll(double x, double y) {
    if (!inputSink_) return;
    // The window system counts horizontal scrolling towards the left as positive (GLFW's way);
    // the engine the other way.
    inputSink_->handleScroll(toDesign(cursorX_, cursorY_),
                             Vec2(static_cast<float>(-x), static_cast<float>(y)));
}

void GLView::handleWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised
    windowSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    // Full-screen sizes are kept out of the windowed frame, which placement reports.
    if (!isFullScreen()) windowedFrame_.size = windowSize_;
    if (client_) client_->viewNeedsRedraw();
    tellPlacement();
}

void GLView::handleFramebufferSize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised: nothing to draw into
    frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    // Until setDesignArea has chosen a policy there is no design area to fit, so only the size is
    // stored.
    if (policy_ != FitPolicy::Unset) recomputeScale();
    if (client_) {
        client_->viewNeedsRedraw();
        client_->viewMoved();
    }
}

void GLView::handleWindowPosition(int x, int y) {
    if (!isFullScreen()) windowedFrame_.origin = Vec2(static_cast<float>(x), static_cast<float>(y));
    if (client_) client_->viewMoved();
    tellPlacement();
}

void GLView::handleContentScale(float, float) {
    // The scale values themselves are not used; the event only causes the size limits to be
    // applied again.
    applySizeLimits();
}

// Returns the view's own buffer, not a copy: the next keepFrame overwrites it, so a caller that
// needs the picture longer must copy it.
const std::vector<std::uint8_t>& GLView::lastFrame(int& width, int& height) const {
    width = lastFrameWidth_;
    height = lastFrameHeight_;
    return lastFrame_;
}

KeyCode GLView::keyCode(int platformKey) {
    const auto& table = keyTable();
    auto found = table.find(platformKey);
    // Keys missing from the table give None instead of failing.
    return found == table.end() ? KeyCode::None : found->second;
}

// Reverse of keyCode, found by walking the whole table; -1 when no key has the code.
int GLView::platformKey(KeyCode code) {
    // Several keys share a code; the lowest key number is the main key (the digit row before
    // the keypad, left Shift before right), so the answer does not depend on the map's order.
    int best = -1;
    for (const auto& [key, mapped] : keyTable()) {
        if (mapped == code && (best < 0 || key < best)) best = key;
    }
    return best;
}

}  // namespace engine
