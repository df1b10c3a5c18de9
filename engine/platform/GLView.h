// The desktop window with its GL context, and the translation of mouse and keys into input.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/InputSink.h"

struct GLFWwindow;

namespace engine {

class ViewClient;

// Window-system button and key actions, as handleMouseButton and handleKey take them.
enum InputAction { kActionRelease = 0, kActionPress = 1, kActionRepeat = 2 };
constexpr int kMouseButtonLeft = 0;

class GLView : public Ref, public GLViewProtocol {
public:
    // Opens the window; the view comes back autoreleased, or nullptr when no window could be
    // opened (no display, or a GL driver older than 2.0), after one line on standard error that
    // says why.
    static GLView* createWindowed(const std::string& title, const Rect& rect, float zoom);
    // The view registered for the window-system callbacks, if any.
    static GLView* instance();

    ~GLView() override;

    [[nodiscard]] bool openWindow(const std::string& title, const Rect& rect, float zoom);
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

    // Sets the window's icon from straight (not premultiplied) RGBA pixels, top row first;
    // false when the bytes do not make that picture or it is over 1024 pixels a side.
    [[nodiscard]] bool setWindowIcon(int width, int height, const std::vector<unsigned char>& rgba);

    void setViewportInDesignUnits(float x, float y, float w, float h);
    void setScissorInDesignUnits(float x, float y, float w, float h);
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

    // Where translated touches and keys go (the director's event dispatcher in the game, a
    // recorder in tests); without one they are dropped. Plain reference, not retained.
    void setInputSink(InputSink* sink) { inputSink_ = sink; }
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

    bool mouseCaptured_ = false;
    float zoomFactor_ = 1.0f;
    Size openedSize_;  // the frame asked for, before any content scale
    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
    float cursorX_ = 0.0f;
    float cursorY_ = 0.0f;

    // Touch slot table: which slots are taken (a bit each) and which window-system id holds
    // which slot; the mouse only ever uses id 0. Points are not kept here: the sink keeps them.
    int touchMask_ = 0;
    std::map<int, int> slotOfId_;

    InputSink* inputSink_ = nullptr;
    ViewClient* client_ = nullptr;
    bool keepsFrames_ = false;
    std::vector<std::uint8_t> lastFrame_;
    int lastFrameWidth_ = 0;
    int lastFrameHeight_ = 0;
};

}  // namespace engine
