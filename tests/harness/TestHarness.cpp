// The test harness: a real window under Xvfb and a director stepped with a manual clock.
#include "tests/harness/TestHarness.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformKeys.h"
#include "engine/platform/WindowControls.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "tests/harness/PngWriter.h"

namespace harness {

void TestHarness::keepGlDriverLoaded() {
    engine::DesktopWindow::keepDriverLoaded();
}

TestHarness::TestHarness() {
    open(Options());
}

TestHarness::TestHarness(const Options& options) {
    open(options);
}

// When no window could be opened this stops with view_ null. liveView() then gives null as well,
// so the input methods do nothing and the reading ones return empty results.
void TestHarness::open(const Options& options) {
    view_ = openWindow(options.windowWidth, options.windowHeight);
    if (!view_) return;
    keepGlDriverLoaded();
    // readFramebuffer() takes its pixels from the frame the view keeps, so this is set before a
    // test draws anything.
    view_->setKeepsFrames(true);
    engine::Director* director = engine::Director::instance();
    director->setView(view_);
    // The recorder stands between the view and the director's dispatcher and passes all on.
    view_->setInputSink(&recorder_);
    view_->setDesignArea(options.designWidth, options.designHeight, options.policy);
    director->setFrameInterval(options.frameInterval);
}

TestHarness::~TestHarness() {
    // The recorder goes before the session ends the director; the view must not keep it.
    if (engine::GLView* view = liveView()) {
        // Taken out only while it is still the recorder; a sink that a test put in its place is
        // left alone.
        if (view->inputSink() == &recorder_) view->setInputSink(nullptr);
    }
}

engine::GLView* TestHarness::openWindow(float width, float height) {
    engine::GLView* view = nullptr;
    // An X server started without -noreset refuses connections for a moment after its last
    // client left; a few tries ride that out.
    for (int attempt = 0; attempt < 20 && !view; ++attempt) {
        // No pause before the first try, so a ready server costs nothing. Twenty failed tries
        // sleep 19 times 100 ms, about 1.9 seconds, and then null is returned.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        view = engine::GLView::createWindowed("Tobirando", engine::Size(width, height));
    }
    return view;
}

bool TestHarness::displayExpected() {
    // A DISPLAY that is set but empty counts as no display.
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

engine::GLView* TestHarness::liveView() const {
    // A test may end the director itself, which destroys the view.
    return view_ && engine::GLView::instance() == view_ ? view_ : nullptr;
}

void TestHarness::mouseMove(float x, float y) {
    if (engine::GLView* view = liveView()) view->input().handleCursorPosition(x, y);
}

void TestHarness::mouseDown(float x, float y) {
    engine::GLView* view = liveView();
    if (!view) return;
    // The button event carries no position, so the cursor has to be at the point before the press
    // is sent.
    if (view->input().cursor() != engine::Vec2(x, y)) view->input().handleCursorPosition(x, y);
    view->input().handleMouseButton(engine::kMouseButtonLeft, engine::kActionPress);
}

void TestHarness::mouseUp(float x, float y) {
    engine::GLView* view = liveView();
    if (!view) return;
    // A release where the cursor already is comes without a move, as from a real mouse.
    if (view->input().cursor() != engine::Vec2(x, y)) view->input().handleCursorPosition(x, y);
    view->input().handleMouseButton(engine::kMouseButtonLeft, engine::kActionRelease);
}

// The moves are evenly spaced and the last one lands on the end point: from 0 to 100 with 4 moves
// gives 25, 50, 75 and 100. With no moves the loop is skipped and mouseUp() makes the one jump to
// the end.
void TestHarness::drag(float fromX, float fromY, float toX, float toY, int moves) {
    mouseDown(fromX, fromY);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / moves;
        mouseMove(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
    }
    mouseUp(toX, toY);
}

bool TestHarness::resizeWindow(int width, int height) {
    engine::GLView* view = liveView();
    if (!view) return false;
    view->window().controls()->requestWindowSize(width, height);
    const engine::Size wanted(static_cast<float>(width), static_cast<float>(height));
    // The request may be answered later, through window events, so they are pumped until the view
    // reports exactly this size. A window held at another size gives false once the time is up.
    return pumpEventsUntil([view, wanted] { return view->frameSize() == wanted; });
}

bool TestHarness::pumpEventsUntil(const std::function<bool()>& done) {
    // Measured in real time, since the session's manual clock does not move while this loop waits.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        // Asked again in each round, as handling events may end the view. The condition is tested
        // first, so one that already holds returns true without waiting.
        engine::GLView* view = liveView();
        if (!view || std::chrono::steady_clock::now() > until) return false;
        engine::DesktopWindow::current()->waitEvents(0.05);
    }
    return true;
}

void TestHarness::keyDown(engine::KeyCode key, int modifiers) {
    engine::GLView* view = liveView();
    if (view) {
        // The key and modifiers are turned into the platform's own codes and enter at the view's
        // input, so a test also covers the view's handling before the recorder sees them.
        view->input().handleKey(engine::platformKeys().mainKey(key), engine::kActionPress,
                                engine::platformKeys().platformModifiers(modifiers));
    }
}

void TestHarness::keyRepeat(engine::KeyCode key, int modifiers) {
    engine::GLView* view = liveView();
    if (view) {
        view->input().handleKey(engine::platformKeys().mainKey(key), engine::kActionRepeat,
                                engine::platformKeys().platformModifiers(modifiers));
    }
}

void TestHarness::keyUp(engine::KeyCode key, int modifiers) {
    engine::GLView* view = liveView();
    if (view) {
        view->input().handleKey(engine::platformKeys().mainKey(key), engine::kActionRelease,
                                engine::platformKeys().platformModifiers(modifiers));
    }
}

void TestHarness::keyTap(engine::KeyCode key, int modifiers) {
    keyDown(key, modifiers);
    keyUp(key, modifiers);
}

// Sends the character alone, with no key press or release around it.
void TestHarness::type(char32_t character) {
    if (engine::GLView* view = liveView()) view->input().handleCharacter(character);
}

void TestHarness::scroll(double x, double y) {
    if (engine::GLView* view = liveView()) view->input().handleScroll(x, y);
}

std::vector<std::uint8_t> TestHarness::readFramebuffer(int& width, int& height) const {
    // Without a live view the caller gets 0 x 0 along with the empty pixels, never a size left
    // from before.
    width = height = 0;
    engine::GLView* view = liveView();
    return view ? view->lastFrame(width, height) : std::vector<std::uint8_t>();
}

engine::Color4B TestHarness::pixel(int x, int y) const {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgba = readFramebuffer(width, height);
    // This also covers a missing frame: the width is then 0, so no x passes and the empty vector
    // is not indexed.
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color4B(0, 0, 0, 0);
    // Four bytes per pixel, row after row: in a frame 800 wide, pixel (3, 2) starts at (2 * 800 +
    // 3) * 4 = 6412.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return engine::Color4B(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
}

bool TestHarness::saveFramebuffer(const std::string& path) const {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgba = readFramebuffer(width, height);
    return writePng(path, rgba, width, height);
}

}  // namespace harness
