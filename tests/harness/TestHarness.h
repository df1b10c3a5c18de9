// Director and window view under a virtual display, stepped frame by frame by a manual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/KeyCode.h"
#include "engine/platform/GLViewProtocol.h"
#include "tests/harness/HeadlessSession.h"
#include "tests/harness/InputRecorder.h"

namespace engine {
class Director;
class GLView;
class Scene;
}  // namespace engine

namespace harness {

// A headless session with a window: the director draws into it, and input reaches the director
// through the window's callbacks.
class TestHarness : public HeadlessSession {
public:
    // By default a 400 x 640 window showing the game's design area at half size, at the game's
    // frame rate (the engine's tests include nothing of the game, so the game's screen tests
    // check that these stay equal to game/shell/GameWindow.h).
    struct Options {
        float windowWidth = 400.0f;
        float windowHeight = 640.0f;
        float designWidth = 800.0f;
        float designHeight = 1280.0f;
        engine::FitPolicy policy = engine::FitPolicy::Fit;
        double frameInterval = 1.0 / 60.0;
    };

    // Installs the manual clock, opens the window (the game's sizes by default) and gives the
    // director its view. Check ok(): without a display there is no view. Tests should skip
    // only when DISPLAY is unset (TestHarness::displayExpected) and fail otherwise.
    TestHarness();
    explicit TestHarness(const Options& options);
    // The session's end ends the director too; its tear-down closes the view.
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    bool ok() const { return view_ != nullptr; }
    // Opens a "Tobirando" window (autoreleased view), retrying briefly; nullptr without one.
    static engine::GLView* openWindow(float width, float height);
    // True when a display is configured, so a missing window is a failure, not a skip.
    static bool displayExpected();
    // Keeps the loaded GL driver in memory for the rest of the process (see
    // DesktopWindow::keepDriverLoaded for why); for tests that open a window without the harness.
    // Call it once a window is open.
    static void keepGlDriverLoaded();
    engine::GLView* view() const { return liveView(); }
    InputRecorder& input() { return recorder_; }

    // Mouse input in window pixels, y downwards, through the view's input translation, as the
    // window's callbacks deliver it. Down and up move the cursor there first (a move while the
    // button is held is a touch move).
    void mouseMove(float x, float y);
    void mouseDown(float x, float y);
    void mouseUp(float x, float y);
    void drag(float fromX, float fromY, float toX, float toY, int moves = 4);
    // Asks the window system for that client size and handles its answer; true once the
    // framebuffer has that size (within a few seconds).
    bool resizeWindow(int width, int height);
    // Handles window-system events until `done` holds (true) or a few seconds passed (false).
    bool pumpEventsUntil(const std::function<bool()>& done);

    // Keys as the window system would report them, by the engine's code of the key, with
    // KeyModifier bits held.
    void keyDown(engine::KeyCode key, int modifiers = 0);
    void keyRepeat(engine::KeyCode key, int modifiers = 0);
    void keyUp(engine::KeyCode key, int modifiers = 0);
    void keyTap(engine::KeyCode key, int modifiers = 0);
    // A character typed, as the window system reports it after the key that made it.
    void type(char32_t character);
    // The wheel or a touchpad at the cursor, in the window system's notches (x grows towards
    // the left there, y upwards).
    void scroll(double x, double y);

    // The last drawn frame, RGBA, top row first (empty before the first drawn frame).
    std::vector<std::uint8_t> readFramebuffer(int& width, int& height) const;
    // Pixel at window coordinates, y downwards.
    engine::Color4B pixel(int x, int y) const;
    // Writes the last frame as a PNG file; a relative name goes into the build folder.
    [[nodiscard]] bool saveFramebuffer(const std::string& path) const;

private:
    void open(const Options& options);
    engine::GLView* liveView() const;

    InputRecorder recorder_;
    engine::GLView* view_ = nullptr;  // plain reference; the director retains it
};

}  // namespace harness
