// The desktop window with its GL context, and the translation of mouse and keys into input.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/KeyCode.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/X11WindowWatch.h"

struct GLFWwindow;

namespace engine {

// One active touch as the view tracks it: design units, y growing downwards.
struct TouchPoint {
    int id = 0;  // the slot index, 0 to 4
    Vec2 point;
    Vec2 previousPoint;
    Vec2 firstPoint;
};

// Window-system button and key actions, as handleMouseButton and handleKey take them.
enum InputAction { kActionRelease = 0, kActionPress = 1, kActionRepeat = 2 };
constexpr int kMouseButtonLeft = 0;

// Touch phases as carried by touch events.
enum TouchPhase { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };

// Sees every batch of touches and every key the view hands on; tests use it to watch input.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void touchesDelivered(int phase, const std::vector<TouchPoint>& touches) = 0;
    virtual void keyDelivered(KeyCode keyCode, bool pressed) = 0;
};

class Touch;

class GLView : public Ref, public GLViewProtocol {
public:
    static constexpr int kMaxTouches = 5;

    // Opens the window; the view comes back autoreleased, or nullptr when no window could be
    // opened (no display, or a GL driver older than 2.0), after one line on standard error that
    // says why.
    static GLView* createWindowed(const std::string& title, const Rect& rect, float zoom);
    // The view registered for the window-system callbacks, if any.
    static GLView* instance();

    // Keeps the loaded GL driver in memory for the rest of the process. Mesa's GLSL compiler
    // keeps two small blocks (2 x 56 bytes) in the driver's globals and never frees them; ending
    // GLFW closes the display and unloads the driver, and LeakSanitizer then reports the blocks
    // from frames it can no longer name. Kept loaded, they stay reachable. It hides nothing of
    // ours: the engine is not in a module that could be unloaded. Sanitized builds do it as the
    // window opens; tests that end GLFW and open it again call it too.
    static void keepDriverLoaded();

    ~GLView() override;

    [[nodiscard]] bool openWindow(const std::string& title, const Rect& rect, float zoom);
    // True once the window is flagged for closing, or gone: destroyed by another program.
    bool closeRequested() const;
    // Flags the window for closing as its close button does; the window stays until the run
    // loop has ended the director.
    void requestClose();
    void processEvents();
    // Re-fits the design area and tells the director.
    void recomputeScale();
    // Sizes the frame and the window for the desktop's content scale (contentScaledFrame),
    // counted from the size the window was opened at. The design area keeps its policy, so on a
    // high-density screen it fills the larger window and every touch lands on the same design
    // point as at scale 1. Opening the window applies the scale the window system reports.
    void applyContentScale(float contentScale, const Size& workArea);

    // Flags the window for closing, forgets it and drops the director's reference.
    virtual void close();
    virtual bool hasWindow() const { return window_ != nullptr; }
    virtual void presentFrame();
    void resizeFrame(float width, float height) override;
    void setDesignArea(float width, float height, FitPolicy policy) override;
    void setTitle(const std::string& title) override;
    float zoom() const override { return zoomFactor_; }

    // Sets the window's icon from a PNG file's bytes; false when they do not decode or the
    // picture is over 1024 pixels a side.
    [[nodiscard]] bool setWindowIcon(const std::vector<unsigned char>& pngBytes);

    void setViewportInDesignUnits(float x, float y, float w, float h);
    void setScissorInDesignUnits(float x, float y, float w, float h);
    bool scissorEnabled() const;
    Rect scissorRect() const;

    // Positions in window pixels divided by the zoom, y downwards.
    void injectTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void injectTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

    // Window-system input, as the window callbacks deliver it; tests call these directly.
    // Buttons, actions and keys use GLFW's numbers; positions are window pixels.
    void handleMouseButton(int button, int action);
    void handleCursorPosition(double x, double y);
    void handleKey(int key, int action);
    void handleWindowSize(int width, int height);

    // Engine key code for a window-system key number; None for keys the engine does not know.
    static KeyCode keyCode(int platformKey);
    // The window-system key number of a code's main key (what handleKey takes); -1 for None.
    static int platformKey(KeyCode code);

    // While on, every presented frame is read back before the swap (tests look at it).
    void setKeepsFrames(bool keep) { keepsFrames_ = keep; }
    // The last frame presented while keeping frames: RGBA bytes, top row first.
    const std::vector<std::uint8_t>& lastFrame(int& width, int& height) const;

    bool mouseCaptured() const { return mouseCaptured_; }
    Vec2 cursor() const { return Vec2(cursorX_, cursorY_); }
    int usedTouchSlots() const { return touchMask_; }
    // Plain reference, not retained.
    void setInputObserver(InputObserver* observer) { inputObserver_ = observer; }

protected:
    GLView();

private:
    void endTouches(int phase, int count, const int ids[], const float xs[], const float ys[]);
    Vec2 toDesign(float x, float y) const;
    // Where translated input leaves the view for the director's event dispatcher.
    void handOffTouches(int phase, const std::vector<TouchPoint>& touches);
    void handOffKey(KeyCode keyCode, bool pressed);
    bool setUpGLExtensions();

    bool mouseCaptured_ = false;
    float zoomFactor_ = 1.0f;
    Size openedSize_;  // the frame asked for, before any content scale
    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
    float cursorX_ = 0.0f;
    float cursorY_ = 0.0f;

    // Touch slot table: the mouse only ever uses window-system id 0.
    bool slotUsed_[kMaxTouches] = {};
    TouchPoint slots_[kMaxTouches];
    int touchMask_ = 0;
    std::map<int, int> slotOfId_;
    // The Touch objects listeners see, one per used slot (retained until the touch ends).
    Touch* touchObjects_[kMaxTouches] = {};

    // Ends the run, as the close button does, when another program destroys the window.
    X11WindowWatch windowWatch_;

    InputObserver* inputObserver_ = nullptr;
    bool keepsFrames_ = false;
    std::vector<std::uint8_t> lastFrame_;
    int lastFrameWidth_ = 0;
    int lastFrameHeight_ = 0;
};

}  // namespace engine
