// Director and window view under a virtual display, stepped frame by frame by a manual clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/KeyCode.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/ManualClock.h"
#include "game/shell/GameWindow.h"
#include "tests/harness/InputRecorder.h"

namespace engine {
class Director;
class GLView;
class Scene;
}  // namespace engine

namespace harness {

class TestHarness {
public:
    struct Options {
        float windowWidth = GameWindow::kWidth;
        float windowHeight = GameWindow::kHeight;
        float designWidth = GameWindow::kDesignWidth;
        float designHeight = GameWindow::kDesignHeight;
        engine::FitPolicy policy = engine::FitPolicy::Fit;
        double frameInterval = GameWindow::kFrameInterval;
    };

    // Installs the manual clock, opens the window (the game's sizes by default) and gives the
    // director its view. Check ok(): without a display there is no view. Tests should skip
    // only when DISPLAY is unset (TestHarness::displayExpected) and fail otherwise.
    TestHarness();
    explicit TestHarness(const Options& options);
    // Ends the director (its tear-down closes the view), drains the release pools and puts
    // the system clock back, so the next test starts from nothing.
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    bool ok() const { return view_ != nullptr; }
    // Opens a "Tobirando" window (autoreleased view), retrying briefly; nullptr without one.
    static engine::GLView* openWindow(float width, float height);
    // True when a display is configured, so a missing window is a failure, not a skip.
    static bool displayExpected();
    // Keeps the loaded GL driver in memory for the rest of the process (see
    // GLView::keepDriverLoaded for why); for tests that open a window without the harness. Call
    // it once a window is open.
    static void keepGlDriverLoaded();
    engine::Director* director() const;
    engine::GLView* view() const { return liveView(); }
    engine::ManualClock& clock() { return clock_; }
    InputRecorder& input() { return recorder_; }

    // Starts the director with the scene and steps until it runs: the first step (delta 0)
    // switches to the scene and draws without ticking, the second ticks once and draws.
    void runScene(engine::Scene* scene, double seconds = 1.0 / 15.0);
    // Advances the clock by exactly that long (to the microsecond) and runs one frame step.
    void step(double seconds = 1.0 / 15.0);
    void steps(int count, double seconds = 1.0 / 15.0);

    // Mouse input in window pixels, y downwards, through the view's window callbacks. Down
    // and up move the cursor there first (a move while the button is held is a touch move).
    void mouseMove(float x, float y);
    void mouseDown(float x, float y);
    void mouseUp(float x, float y);
    void drag(float fromX, float fromY, float toX, float toY, int moves = 4);
    // Keys as the window system would report them, by the engine's code of the key.
    void keyDown(engine::KeyCode key);
    void keyUp(engine::KeyCode key);
    void keyTap(engine::KeyCode key);

    // The last drawn frame, RGBA, top row first (empty before the first drawn frame).
    std::vector<std::uint8_t> readFramebuffer(int& width, int& height) const;
    // Pixel at window coordinates, y downwards.
    engine::Color4B pixel(int x, int y) const;
    // Writes the last frame as a PNG file; a relative name goes into the build folder.
    [[nodiscard]] bool saveFramebuffer(const std::string& path) const;

private:
    void open(const Options& options);
    engine::GLView* liveView() const;

    engine::ManualClock clock_;
    InputRecorder recorder_;
    engine::GLView* view_ = nullptr;  // plain reference; the director retains it
};

}  // namespace harness
