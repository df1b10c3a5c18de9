// The window with its GL context, its size, place and full screen, and the translation of mouse,
// touch and keys into input.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {

class ViewClient;

// Window-system button and key actions, as handleMouseButton and handleKey take them (GLFW's
// numbers, which the page's view uses as well).
enum InputAction { kActionRelease = 0, kActionPress = 1, kActionRepeat = 2 };
constexpr int kMouseButtonLeft = 0;

// One view for either platform: the shared half (engine/platform/GLView.cpp) translates input and
// maps the design area; the platform's half (engine/platform/desktop/ or web/) opens the window
// (a GLFW window, or the page's canvas with a WebGL context) and feeds it the window system's
// events.
//
// The window may take any size; the frame (frameSize) is its framebuffer in pixels, which the
// design area is fitted into on every change of size. The client area's size in screen units
// (windowSize) equals it on X11; where the window system counts in points, the framebuffer of a
// high-density desktop has more pixels, and the cursor is scaled by that ratio. A page's canvas
// counts both in its device pixels (the page hands positions in them), so text and pictures are
// drawn at the screen's pixel ratio; the browser places and sizes it, so a page has no monitors,
// placement or least size to keep.
class GLView : public Ref, public GLViewProtocol {
public:
    // Where the window is to open, chosen from the monitors connected when it opens (the
    // primary first; empty when the window system names none).
    using PlacementChoice =
        std::function<WindowPlacement(const std::vector<MonitorArea>& monitors)>;
    // What is set up on the window before it is first shown (its icon, its least size), so
    // nobody sees it change.
    using Preparation = std::function<void(GLView* view)>;

    // Opens the window; the view comes back autoreleased, or nullptr when no window could be
    // opened (no display, or a GL driver older than 2.0), after one line on standard error that
    // says why. The first opens it with that client size where the window system puts it.
    static GLView* createWindowed(const std::string& title, const Size& size);
    static GLView* createWindowed(const std::string& title, const PlacementChoice& choose,
                                  const Preparation& prepare = nullptr);
    // The view registered for the window-system callbacks, if any.
    static GLView* instance();

    // Keeps the loaded GL driver in memory for the rest of the process. Mesa's GLSL compiler
    // keeps two small blocks (2 x 56 bytes) in the driver's globals and never frees them; ending
    // GLFW closes the display and unloads the driver, and LeakSanitizer then reports the blocks
    // from frames it can no longer name. Kept loaded, they stay reachable. It hides nothing of
    // ours: the engine is not in a module that could be unloaded. Sanitized builds do it as the
    // window opens; tests that end GLFW and open it again call it too. A page has no driver to
    // unload: there it does nothing.
    static void keepDriverLoaded();

    ~GLView() override;

    [[nodiscard]] bool openWindow(const std::string& title, const PlacementChoice& choose,
                                  const Preparation& prepare = nullptr);
    // True once the window is flagged for closing, or gone: destroyed by another program.
    bool closeRequested() const;
    // Flags the window for closing as its close button does; the window stays until the run
    // loop has ended the director.
    void requestClose();
    void processEvents();
    // Blocks until window-system input comes, for at most `seconds` (below 0: without limit;
    // 0: only takes what is there), and handles it as processEvents does.
    void waitEvents(double seconds);
    // Ends a wait for input at once, as input would. Any thread, while a window is open.
    static void wakeUp();
    // Re-fits the design area and tells the client.
    void recomputeScale();

    // The monitors connected now, the primary first; empty before the window system started
    // (and in a page).
    std::vector<MonitorArea> monitors() const;
    // Where the window is, as it is to be stored: its client area and whether it is full
    // screen; while full screen, the frame it returns to.
    WindowPlacement placement() const;
    // The client area in screen units.
    const Size& windowSize() const { return windowSize_; }
    // The smallest client area the window system is to allow, for content scale 1: larger on a
    // high-density monitor, never larger than the work area of the monitor the window is on.
    void setMinimumSize(const Size& size);
    const Size& minimumSize() const { return minimumSize_; }
    // Full screen on the monitor the window is on, at its own video mode; back to the frame it
    // had before when leaving. (A page's full screen is the browser's own, on F11.)
    bool isFullScreen() const;
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!isFullScreen()); }
    // Asks the window system for that client size or place, in screen units; the window's
    // callbacks tell what it became.
    void requestWindowSize(int width, int height);
    void requestWindowPosition(int x, int y);
    // Reads both sizes back from the window system, as after leaving or entering full screen
    // (or after a page's window changed size or pixel ratio).
    void refreshSizes();
    // Told (plain callback) whenever the window moved, changed size or went in or out of full
    // screen.
    void setPlacementListener(std::function<void(const WindowPlacement&)> listener) {
        placementListener_ = std::move(listener);
    }

    // Flags the window for closing, forgets it and drops the director's reference.
    virtual void close();
    virtual bool hasWindow() const;
    virtual void presentFrame();
    void resizeFrame(float width, float height) override;
    void setDesignArea(float width, float height, FitPolicy policy) override;
    void setTitle(const std::string& title) override;

    // Sets the window's icon from straight (not premultiplied) RGBA pixels, top row first;
    // false when the bytes do not make that picture or it is over 1024 pixels a side.
    [[nodiscard]] bool setWindowIcon(int width, int height, const std::vector<unsigned char>& rgba);

    void setViewportInDesignUnits(float x, float y, float w, float h);
    void setScissorInDesignUnits(float x, float y, float w, float h);
    Rect scissorRect() const;

    // Positions in framebuffer pixels, y downwards.
    void injectTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

    // Window-system input, as the window callbacks deliver it; tests call these directly.
    // Buttons, actions, keys and modifier bits use GLFW's numbers (a page passes its own key
    // numbers, see keyCode, and the engine's modifier bits); positions are window pixels; scroll
    // offsets are GLFW's (x grows towards the left).
    void handleMouseButton(int button, int action);
    void handleCursorPosition(double x, double y);
    void handleKey(int key, int action, int modifiers = 0);
    void handleCharacter(unsigned int codepoint);
    void handleScroll(double x, double y);
    void handleWindowSize(int width, int height);
    void handleFramebufferSize(int width, int height);
    void handleWindowPosition(int x, int y);
    void handleContentScale(float x, float y);
    // F11, and Enter with Alt, toggle full screen before any key reaches the game: true (the
    // key is taken) for them and for the rest of their key stroke. A page leaves them to the
    // browser.
    bool handleWindowShortcut(int key, int action, int modifiers);

    // The gamepads, which hand their keys to the same input sink. While one is connected the
    // run loop polls them (pollGamepads) at least every GamepadReader::kPollSeconds.
    GamepadReader& gamepads() { return gamepads_; }
    bool gamepadsNeedPolling() const { return gamepads_.needsPolling(); }
    void pollGamepads() { gamepads_.poll(); }

    // Engine key code for a window-system key number (GLFW's on the desktop; in a page, the place
    // of the key's DOM code in the page's table); None for keys the engine does not know.
    static KeyCode keyCode(int platformKey);
    // The window-system key number of a code's main key (what handleKey takes); -1 for None.
    static int platformKey(KeyCode code);
    // KeyModifier bits as the window system's modifier bits (what handleKey takes), and back.
    static int platformModifiers(int modifiers);
    static int engineModifiers(int platformModifiers);

    // While on, every presented frame is read back before the swap (tests look at it).
    void setKeepsFrames(bool keep) { keepsFrames_ = keep; }
    // The last frame presented while keeping frames: RGBA bytes, top row first.
    const std::vector<std::uint8_t>& lastFrame(int& width, int& height) const;

    bool mouseCaptured() const { return mouseCaptured_; }
    Vec2 cursor() const { return Vec2(cursorX_, cursorY_); }
    int usedTouchSlots() const { return touchMask_; }

    // Where translated touches, keys, characters, scrolls and gamepad keys go (the director's
    // event dispatcher in the game, a recorder in tests); without one they are dropped. Plain
    // reference, not retained.
    void setInputSink(InputSink* sink) {
        inputSink_ = sink;
        gamepads_.setSink(sink);
    }
    InputSink* inputSink() const { return inputSink_; }
    // Who hears of changes to the window and design area (the director). Plain reference.
    void setClient(ViewClient* client) { client_ = client; }
    ViewClient* client() const { return client_; }

protected:
    GLView();

private:
    // Moves, ends or cancels the mapped touches among ids; false when the slot table is
    // inconsistent, and then nothing is handed on.
    bool collectTouches(int count, const int ids[], const float xs[], const float ys[],
                        bool freeSlots, std::vector<TouchPoint>& touches);
    Vec2 toDesign(float x, float y) const;
    void handOffTouches(TouchPhase phase, const std::vector<TouchPoint>& touches);
    bool setUpGLExtensions();
    void applySizeLimits();
    void tellPlacement();
    // The window-system key numbers the view knows, with their engine codes.
    static const std::unordered_map<int, KeyCode>& keyTable();
    // The view the window-system callbacks reach; the constructor registers, the destructor
    // leaves.
    static void setInstance(GLView* view);

    // What the window system keeps for the window, defined by the platform's half of the view.
    struct Native;
    Native* native_ = nullptr;  // owned

    bool mouseCaptured_ = false;
    Size windowSize_;
    // The client area while not full screen: where leaving full screen goes back to.
    Rect windowedFrame_;
    Size minimumSize_;
    int shortcutKey_ = -1;  // the shortcut key held down, whose release the game never sees
    std::function<void(const WindowPlacement&)> placementListener_;
    float cursorX_ = 0.0f;
    float cursorY_ = 0.0f;

    // Touch slot table: which slots are taken (a bit each) and which window-system id holds
    // which slot; the mouse only ever uses id 0. Points are not kept here: the sink keeps them.
    int touchMask_ = 0;
    std::map<int, int> slotOfId_;

    InputSink* inputSink_ = nullptr;
    GamepadReader gamepads_;
    ViewClient* client_ = nullptr;
    // Reads the back buffer (width x height pixels) into lastFrame_, top row first; called
    // before the swap, after which the back buffer is undefined.
    void keepFrame(int width, int height);

    bool keepsFrames_ = false;
    std::vector<std::uint8_t> lastFrame_;
    int lastFrameWidth_ = 0;
    int lastFrameHeight_ = 0;
};

}  // namespace engine
