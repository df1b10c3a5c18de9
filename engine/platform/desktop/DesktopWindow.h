// The desktop's window: a GLFW window with its GL context, its monitors, size, place and full
// screen, and the window system's events for its view.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/WindowControls.h"
#include "engine/platform/desktop/X11WindowWatch.h"

struct GLFWcursor;
struct GLFWwindow;

namespace engine {

class GLView;

// At most one exists (GLFW's callbacks reach it as current()); it starts GLFW as it opens and
// ends it as it goes, which destroys the window.
class DesktopWindow : public PlatformWindow, public WindowControls {
public:
    explicit DesktopWindow(GLView& view);
    ~DesktopWindow() override;

    // The window the run loop pumps and the callbacks reach; null when there is none.
    static DesktopWindow* current();

    // Keeps the loaded GL driver in memory for the rest of the process. Mesa's GLSL compiler
    // keeps two small blocks (2 x 56 bytes) in the driver's globals and never frees them; ending
    // GLFW closes the display and unloads the driver, and LeakSanitizer then reports the blocks
    // from frames it can no longer name. Kept loaded, they stay reachable. It hides nothing of
    // ours: the engine is not in a module that could be unloaded. Sanitized builds do it as the
    // window opens; tests that end GLFW and open it again call it too.
    static void keepDriverLoaded();

    bool open(const std::string& title, const PlacementChoice& choose,
              const Preparation& prepare) override;
    bool isOpen() const override { return window_ != nullptr; }
    bool closeRequested() const override;
    void requestClose() override;
    void close() override;
    Size framebufferSize() const override;
    void present() override;
    bool keepsBackBuffer() const override { return copySubBuffer_ != nullptr; }
    void presentBoxes(const std::vector<PixelBox>& boxes) override;
    bool setIcon(int width, int height, const std::vector<unsigned char>& rgba) override;
    WindowControls* controls() override { return this; }
    void setTitle(const std::string& title) override;
    void setPointerHand(bool hand) override;

    std::vector<MonitorArea> monitors() const override;
    WindowPlacement placement() const override;
    void setPlacementListener(std::function<void(const WindowPlacement&)> listener) override {
        placementListener_ = std::move(listener);
    }
    void setMinimumSize(const Size& size) override;
    const Size& minimumSize() const override { return minimumSize_; }
    bool isFullScreen() const override;
    void setFullScreen(bool on) override;
    void requestWindowSize(int width, int height) override;
    void requestWindowPosition(int x, int y) override;

    // Takes what the window system has for the window now.
    void processEvents();
    // Blocks until window-system input comes, for at most `seconds` (below 0: without limit;
    // 0: only takes what is there), and handles it as processEvents does.
    void waitEvents(double seconds);
    // Ends a wait for input at once, as input would. Any thread, while a window is open.
    static void wakeUp();
    // Reads both sizes back from the window system, as after leaving or entering full screen.
    void refreshSizes();

    // The window system's events, as GLFW's callbacks deliver them; tests call them directly.
    // Sizes and positions in screen units, framebuffer sizes in pixels.
    void handleWindowSize(int width, int height);
    void handleFramebufferSize(int width, int height);
    void handleWindowPosition(int x, int y);
    void handleContentScale(float x, float y);
    // F11, and Enter with Alt, toggle full screen before any key reaches the game: true (the
    // key is taken) for them and for the rest of their key stroke. GLFW's key numbers.
    bool handleWindowShortcut(int key, int action, int modifiers);

    GLView& view() { return view_; }

private:
    bool setUpGLExtensions(const std::string& title);
    // Looks for the copy of back-buffer boxes into the window on a software rasteriser.
    void findBoxCopy();
    // Swaps instead when the window's size changed since the last frame shown; true then.
    bool swappedForNewSize();
    void applySizeLimits();
    void tellPlacement();
    // Just after leaving full screen, a reported place or size other than the frame left is the
    // window manager's own: asks for the frame again and answers true (the report is not
    // kept), a few times within a moment. False once the frame is reached or the moment over.
    bool heldToRestoredFrame(const Rect& reported);

    static constexpr int kRestoreTries = 4;
    static constexpr double kRestoreSeconds = 1.5;

    GLView& view_;
    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
    // Ends the run, as the close button does, when another program destroys the window.
    X11WindowWatch windowWatch_;
    // The client area while not full screen: where leaving full screen goes back to.
    Rect windowedFrame_;
    Size minimumSize_;
    // The frame being restored after full screen, and for how many reports and how long.
    Rect restoreTarget_;
    int restoreTries_ = 0;
    double restoreUntil_ = 0;
    // The hand shown over buttons, made on first use; the window system frees it with GLFW.
    GLFWcursor* hand_ = nullptr;
    int shortcutKey_ = -1;  // the shortcut key held down, whose release the game never sees
    std::function<void(const WindowPlacement&)> placementListener_;
    // glXCopySubBufferMESA with the window's X display and GLX drawable, where frames are shown
    // by copying boxes; null where they are swapped.
    void (*copySubBuffer_)() = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    int presentedWidth_ = 0;
    int presentedHeight_ = 0;
};

}  // namespace engine
