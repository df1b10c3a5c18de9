// The view: the design viewport over the platform's window, and what the window tells it.
#include "engine/platform/GLView.h"

#include "engine/platform/OpenGL.h"
#include "engine/platform/PlatformKeys.h"
#include "engine/platform/ViewClient.h"
#include "engine/platform/WindowControls.h"

namespace engine {

namespace {

// Joins one platform window to the design viewport, the input translation, the gamepads and the
// frame read-back. Calls from the game pass down to the window, while the window reports its
// opening, resizes, moves and lost pictures back up, and these reach the client if one is set. The
// slot below is filled by the constructor and emptied by the destructor.
GLView* theView = nullptr;

}  // namespace

GLView* GLView::createWindowed(const std::string& title, const Size& size) {
    // The monitor list is ignored: only the size is filled in, so the rest of the placement keeps
    // its defaults.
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
        // Destroying the view that failed to open also clears instance() again.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

GLView* GLView::instance() {
    return theView;
}

// The window member is declared last, so the other pieces already exist when the platform window
// is handed this view. instance() returns the view only once the window object has been made.
GLView::GLView() : input_(*this, platformKeys()), window_(makePlatformWindow(*this)) {
    theView = this;
}

GLView::~GLView() {
    // A view constructed later has taken the slot over, and must keep it when this one goes.
    if (theView == this) theView = nullptr;
    // Before the window system goes: the reader lets go of its notices.
    gamepads_.stop();
    window_.reset();
}

bool GLView::openWindow(const std::string& title, const PlacementChoice& choose,
                        const Preparation& prepare) {
    // The window is not open yet, so this only records the name; open() is given the title itself.
    setTitle(title);
    if (!window_->open(title, choose, prepare)) return false;
    gamepads_.start();
    return true;
}

bool GLView::closeRequested() const {
    return window_->closeRequested();
}

void GLView::requestClose() {
    window_->requestClose();
}

void GLView::close() {
    window_->close();
    // Comes last: dropping the reference may destroy the view, so no member may be touched after
    // it.
    release();
}

bool GLView::hasWindow() const {
    return window_->isOpen();
}

void GLView::presentFrame() {
    if (!window_->isOpen()) return;
    if (keepsFrames_) {
        // The back buffer is only defined until the frame is shown, so it is read here.
        const Size size = window_->framebufferSize();
        frames_.keep(static_cast<int>(size.width), static_cast<int>(size.height));
    }
    window_->present();
}

// Where the back buffer is not kept, the boxes are ignored and the whole frame is shown. That path
// does its own read-back, hence the return before the one below.
void GLView::presentFrame(const std::vector<PixelBox>& changed) {
    if (!window_->isOpen()) return;
    if (!window_->keepsBackBuffer()) {
        presentFrame();
        return;
    }
    if (keepsFrames_) {
        const Size size = window_->framebufferSize();
        frames_.keep(static_cast<int>(size.width), static_cast<int>(size.height));
    }
    window_->presentBoxes(changed);
}

bool GLView::keepsBackBuffer() const {
    return window_->isOpen() && window_->keepsBackBuffer();
}

void GLView::recomputeScale() {
    // Fitted first, so that a client reading the scale or draw area during its call gets the new
    // values.
    computeScale();
    if (client_) client_->viewGeometryChanged();
}

void GLView::setTitle(const std::string& title) {
    GLViewProtocol::setTitle(title);
    // The pointer is tested too because the destructor resets it.
    if (window_ && window_->isOpen()) window_->setTitle(title);
}

void GLView::setPointerHand(bool hand) {
    if (window_ && window_->isOpen()) window_->setPointerHand(hand);
}

void GLView::resizeFrame(float width, float height) {
    GLViewProtocol::resizeFrame(width, height);
    // A page's canvas is sized by the page; only the frame's record follows there.
    if (WindowControls* controls = window_->controls()) {
        controls->requestWindowSize(static_cast<int>(width), static_cast<int>(height));
    }
}

void GLView::setDesignArea(float width, float height, FitPolicy policy) {
    if (width == 0.0f || height == 0.0f) return;
    designSize_ = Size(width, height);
    // Once a policy other than Unset is stored, later framebuffer resizes refit the design area by
    // themselves.
    policy_ = policy;
    recomputeScale();
}

void GLView::setViewportInDesignUnits(float x, float y, float w, float h) {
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

void GLView::frameOpened(int width, int height) {
    frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    designSize_ = frameSize_;
}

void GLView::framebufferResized(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised: nothing to draw into
    frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    // Until a policy is set, the design area keeps the size the window opened with, and the scale
    // is left alone.
    if (policy_ != FitPolicy::Unset) recomputeScale();
    if (client_) {
        client_->viewNeedsRedraw();
        client_->viewMoved();
    }
}

void GLView::windowMoved() {
    if (client_) client_->viewMoved();
}

void GLView::windowNeedsRedraw() {
    if (client_) client_->viewNeedsRedraw();
}

}  // namespace engine
