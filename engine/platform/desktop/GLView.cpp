// The desktop half of the window view: the GLFW window, its GL checks, its size, place and full
// screen, and its callbacks.
#include "engine/platform/GLView.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

// GL comes from the platform's GL header, through GLEW; GLFW is only asked for windows.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/platform/Log.h"
#include "engine/platform/OpenGL.h"
#include "engine/platform/ViewClient.h"
#include "engine/platform/desktop/X11WindowWatch.h"

namespace engine {

namespace {

// Window managers show icons at 256 pixels at most, and the X server refuses (and Xlib then ends
// the process over) an icon property beyond its request size, 2048 x 2048 on a common server.
constexpr int kMaxIconSide = 1024;

// GLFW's own words for its latest problem; they go into the one line that says why the window
// could not be opened.
std::string lastGlfwError;

void keepGlfwError(int, const char* description) {
    lastGlfwError = description ? description : "";
}

// Whoever started the game from a terminal reads why it could not start as one line on
// standard error: "<window title>: <what> ..." (the desktop has no message boxes to spare).
void reportStartProblem(const std::string& who, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", who.c_str(), text.c_str());
    std::fflush(stderr);
}

void onMouseButton(GLFWwindow*, int button, int action, int) {
    if (GLView* view = GLView::instance()) view->handleMouseButton(button, action);
}

void onCursorPosition(GLFWwindow*, double x, double y) {
    if (GLView* view = GLView::instance()) view->handleCursorPosition(x, y);
}

void onScroll(GLFWwindow*, double x, double y) {
    if (GLView* view = GLView::instance()) view->handleScroll(x, y);
}

void onCharacter(GLFWwindow*, unsigned int codepoint) {
    if (GLView* view = GLView::instance()) view->handleCharacter(codepoint);
}

void onKey(GLFWwindow*, int key, int, int action, int modifiers) {
    if (GLView* view = GLView::instance()) view->handleKey(key, action, modifiers);
}

// Each engine modifier bit with the window system's bit for it; Caps Lock and Num Lock are not
// modifiers here (a locked Shift does not make Shift+arrow).
constexpr struct {
    int engine;
    int platform;
} kModifierBits[] = {
    {kModifierShift, GLFW_MOD_SHIFT},
    {kModifierCtrl, GLFW_MOD_CONTROL},
    {kModifierAlt, GLFW_MOD_ALT},
    {kModifierSuper, GLFW_MOD_SUPER},
};

void onWindowPosition(GLFWwindow*, int x, int y) {
    if (GLView* view = GLView::instance()) view->handleWindowPosition(x, y);
}

// The window system lost (part of) the picture, as when the window was covered: draw again.
void onWindowRefresh(GLFWwindow*) {
    GLView* view = GLView::instance();
    if (!view) return;
    if (ViewClient* client = view->client()) client->viewNeedsRedraw();
}

void onWindowSize(GLFWwindow*, int width, int height) {
    if (GLView* view = GLView::instance()) view->handleWindowSize(width, height);
}

// On a high-density desktop whose window system counts in points (not X11), the framebuffer has
// more pixels than the client area has screen units.
void onFramebufferSize(GLFWwindow*, int width, int height) {
    if (GLView* view = GLView::instance()) view->handleFramebufferSize(width, height);
}

void onContentScale(GLFWwindow*, float x, float y) {
    if (GLView* view = GLView::instance()) view->handleContentScale(x, y);
}

// Window shortcuts come before the game's keys: the key callback installed before this one
// hears every key but those.
GLFWkeyfun gameKeys = nullptr;

void onShortcutKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    GLView* view = GLView::instance();
    if (view && view->handleWindowShortcut(key, action, mods)) return;
    if (gameKeys) gameKeys(window, key, scancode, action, mods);
}

Rect rectOf(int x, int y, int width, int height) {
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height));
}

}  // namespace

const std::unordered_map<int, KeyCode>& GLView::keyTable() {
    static const std::unordered_map<int, KeyCode> table = [] {
        using K = KeyCode;
        std::unordered_map<int, KeyCode> t;
        t[GLFW_KEY_UNKNOWN] = K::None;
        t[GLFW_KEY_SPACE] = K::Space;
        t[GLFW_KEY_APOSTROPHE] = K::Apostrophe;
        t[GLFW_KEY_COMMA] = K::Comma;
        t[GLFW_KEY_MINUS] = K::Minus;
        t[GLFW_KEY_PERIOD] = K::Period;
        t[GLFW_KEY_SLASH] = K::Slash;
        for (int i = 0; i <= 9; ++i)
            t[GLFW_KEY_0 + i] = keyCodeAfter(K::Digit0, i);
        t[GLFW_KEY_SEMICOLON] = K::Semicolon;
        t[GLFW_KEY_EQUAL] = K::Equal;
        for (int i = 0; i < 26; ++i)
            t[GLFW_KEY_A + i] = keyCodeAfter(K::A, i);
        t[GLFW_KEY_LEFT_BRACKET] = K::LeftBracket;
        t[GLFW_KEY_BACKSLASH] = K::Backslash;
        t[GLFW_KEY_RIGHT_BRACKET] = K::RightBracket;
        t[GLFW_KEY_GRAVE_ACCENT] = K::Grave;
        t[GLFW_KEY_WORLD_1] = K::Grave;
        t[GLFW_KEY_WORLD_2] = K::None;
        t[GLFW_KEY_ESCAPE] = K::Escape;
        t[GLFW_KEY_ENTER] = K::Enter;
        t[GLFW_KEY_TAB] = K::Tab;
        t[GLFW_KEY_BACKSPACE] = K::Backspace;
        t[GLFW_KEY_INSERT] = K::Insert;
        t[GLFW_KEY_DELETE] = K::Delete;
        t[GLFW_KEY_RIGHT] = K::RightArrow;
        t[GLFW_KEY_LEFT] = K::LeftArrow;
        t[GLFW_KEY_DOWN] = K::DownArrow;
        t[GLFW_KEY_UP] = K::UpArrow;
        t[GLFW_KEY_PAGE_UP] = K::PageUp;
        t[GLFW_KEY_PAGE_DOWN] = K::PageDown;
        t[GLFW_KEY_HOME] = K::Home;
        t[GLFW_KEY_END] = K::End;
        t[GLFW_KEY_CAPS_LOCK] = K::CapsLock;
        t[GLFW_KEY_SCROLL_LOCK] = K::ScrollLock;
        t[GLFW_KEY_NUM_LOCK] = K::NumLock;
        t[GLFW_KEY_PRINT_SCREEN] = K::Print;
        t[GLFW_KEY_PAUSE] = K::Pause;
        for (int i = 0; i < 12; ++i)
            t[GLFW_KEY_F1 + i] = keyCodeAfter(K::F1, i);
        for (int key = GLFW_KEY_F13; key <= GLFW_KEY_F25; ++key)
            t[key] = K::None;
        for (int i = 0; i <= 9; ++i)
            t[GLFW_KEY_KP_0 + i] = keyCodeAfter(K::Digit0, i);
        t[GLFW_KEY_KP_DECIMAL] = K::Period;
        t[GLFW_KEY_KP_DIVIDE] = K::KeypadDivide;
        t[GLFW_KEY_KP_MULTIPLY] = K::KeypadMultiply;
        t[GLFW_KEY_KP_SUBTRACT] = K::KeypadMinus;
        t[GLFW_KEY_KP_ADD] = K::KeypadPlus;
        t[GLFW_KEY_KP_ENTER] = K::Enter;
        t[GLFW_KEY_KP_EQUAL] = K::Equal;
        t[GLFW_KEY_LEFT_SHIFT] = K::Shift;
        t[GLFW_KEY_LEFT_CONTROL] = K::Ctrl;
        t[GLFW_KEY_LEFT_ALT] = K::Alt;
        t[GLFW_KEY_LEFT_SUPER] = K::Super;
        t[GLFW_KEY_RIGHT_SHIFT] = K::Shift;
        t[GLFW_KEY_RIGHT_CONTROL] = K::Ctrl;
        t[GLFW_KEY_RIGHT_ALT] = K::Alt;
        t[GLFW_KEY_RIGHT_SUPER] = K::Super;
        t[GLFW_KEY_MENU] = K::None;
        return t;
    }();
    return table;
}

// GLFW's window, and whether GLFW itself was started (it may be without a window).
struct GLView::Native {
    GLFWwindow* window = nullptr;
    bool glfwStarted = false;
    // Ends the run, as the close button does, when another program destroys the window.
    X11WindowWatch windowWatch;
};

GLView::GLView() : native_(new Native) {
    setInstance(this);
    keyTable();
}

GLView::~GLView() {
    if (instance() == this) setInstance(nullptr);
    // Before the window system goes: the reader lets go of its notices.
    gamepads_.stop();
    // Terminating destroys the window as well.
    native_->windowWatch.prepareShutdown();
    if (native_->glfwStarted) glfwTerminate();
    delete native_;
}

bool GLView::hasWindow() const {
    return native_->window != nullptr;
}

void GLView::keepDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium"))) {
                // The handle is kept on purpose: RTLD_NODELETE pins the module, not the handle.
                (void)dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

bool GLView::openWindow(const std::string& title, const PlacementChoice& choose,
                        const Preparation& prepare) {
    setTitle(title);

    lastGlfwError.clear();
    glfwSetErrorCallback(keepGlfwError);
    if (!glfwInit()) {
        reportStartProblem(
            title, "cannot open the window: no display to show it on (" + lastGlfwError + ")");
        return false;
    }
    native_->glfwStarted = true;
    const WindowPlacement placement = choose(monitors());
    const Size size = placement.frame.size;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // Shown only once it has its place and size, so nobody sees it jump.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    native_->window = glfwCreateWindow(std::max(1, static_cast<int>(size.width)),
                                       std::max(1, static_cast<int>(size.height)), title.c_str(),
                                       nullptr, nullptr);
    if (!native_->window) {
        reportStartProblem(title, "cannot open the window: the display offers no OpenGL window (" +
                                      lastGlfwError + ")");
        return false;
    }
    if (placement.positioned) {
        glfwSetWindowPos(native_->window, static_cast<int>(placement.frame.origin.x),
                         static_cast<int>(placement.frame.origin.y));
    }
    glfwMakeContextCurrent(native_->window);
    // Frames are paced by the run loop's clock, never by waiting for the display.
    glfwSwapInterval(0);
#ifdef TOBIRANDO_SANITIZED
    // The leak check at exit must see what the driver still holds (see keepDriverLoaded).
    keepDriverLoaded();
#endif

    glfwSetMouseButtonCallback(native_->window, onMouseButton);
    glfwSetCursorPosCallback(native_->window, onCursorPosition);
    glfwSetScrollCallback(native_->window, onScroll);
    glfwSetCharCallback(native_->window, onCharacter);
    glfwSetKeyCallback(native_->window, onKey);
    glfwSetWindowPosCallback(native_->window, onWindowPosition);
    glfwSetFramebufferSizeCallback(native_->window, onFramebufferSize);
    glfwSetWindowSizeCallback(native_->window, onWindowSize);
    glfwSetWindowRefreshCallback(native_->window, onWindowRefresh);
    glfwSetWindowContentScaleCallback(native_->window, onContentScale);
    gameKeys = glfwSetKeyCallback(native_->window, onShortcutKey);

    int width = 0, height = 0, x = 0, y = 0;
    glfwGetWindowSize(native_->window, &width, &height);
    glfwGetWindowPos(native_->window, &x, &y);
    windowSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    windowedFrame_ = rectOf(x, y, width, height);
    glfwGetFramebufferSize(native_->window, &width, &height);
    frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    designSize_ = frameSize_;

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    char text[256] = {};
    std::strncpy(text, version ? version : "", sizeof(text) - 1);
    // Only the first seven digits after the point count.
    if (char* point = std::strchr(text, '.')) {
        if (std::strlen(point) > 8) point[8] = '\0';
    }
    // The renderer calls the 2.0 shader and vertex-attribute entry points directly; an older
    // driver leaves them null, and the first frame would crash.
    if (std::atof(text) < 2.0) {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "OpenGL version too old: OpenGL 2.0 or higher is required (your version is "
                      "%s). Please upgrade the driver of your video card.",
                      version ? version : "");
        reportStartProblem(title, message);
        glfwDestroyWindow(native_->window);
        native_->window = nullptr;
        return false;
    }

    // A failure has already been reported; the window is still usable.
    setUpGLExtensions();
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);

    // The watch's connection opens before the window shows (and before its icon is set).
    native_->windowWatch.start(native_->window);
    if (prepare) prepare(this);
    glfwShowWindow(native_->window);
    if (placement.fullScreen) setFullScreen(true);
    gamepads_.start();
    return true;
}

std::vector<MonitorArea> GLView::monitors() const {
    std::vector<MonitorArea> found;
    if (!native_->glfwStarted) return found;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        MonitorArea area;
        int x = 0, y = 0, width = 0, height = 0;
        glfwGetMonitorPos(monitors[i], &x, &y);
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i])) {
            area.bounds = rectOf(x, y, mode->width, mode->height);
        }
        glfwGetMonitorWorkarea(monitors[i], &x, &y, &width, &height);
        area.workArea = rectOf(x, y, width, height);
        if (area.workArea.size.width <= 0 || area.workArea.size.height <= 0) {
            area.workArea = area.bounds;
        }
        float scaleX = 1.0f, scaleY = 1.0f;
        glfwGetMonitorContentScale(monitors[i], &scaleX, &scaleY);
        area.contentScale = std::max(scaleX, scaleY);
        if (area.bounds.size.width > 0 && area.bounds.size.height > 0) found.push_back(area);
    }
    return found;
}

bool GLView::isFullScreen() const {
    return native_->window && glfwGetWindowMonitor(native_->window) != nullptr;
}

void GLView::setFullScreen(bool on) {
    if (!native_->window || on == isFullScreen()) return;
    if (on) {
        const std::vector<MonitorArea> areas = monitors();
        int count = 0;
        GLFWmonitor** all = glfwGetMonitors(&count);
        // The monitor the window is on; the window remembers where it was.
        const int index = WindowPlacement::monitorOf(windowedFrame_, areas);
        GLFWmonitor* monitor = nullptr;
        if (index >= 0 && index < count) monitor = all[index];
        if (!monitor) monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        glfwSetWindowMonitor(native_->window, monitor, 0, 0, mode->width, mode->height,
                             mode->refreshRate);
    } else {
        glfwSetWindowMonitor(native_->window, nullptr, static_cast<int>(windowedFrame_.origin.x),
                             static_cast<int>(windowedFrame_.origin.y),
                             static_cast<int>(windowedFrame_.size.width),
                             static_cast<int>(windowedFrame_.size.height), GLFW_DONT_CARE);
    }
    refreshSizes();
    tellPlacement();
}

bool GLView::handleWindowShortcut(int key, int action, int mods) {
    const bool enter = key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER;
    const bool shortcut = key == GLFW_KEY_F11 || (enter && (mods & GLFW_MOD_ALT));
    if (action == GLFW_PRESS && shortcut) {
        shortcutKey_ = key;
        toggleFullScreen();
        return true;
    }
    // The rest of a shortcut's key stroke is no key for the game either.
    if (key == shortcutKey_ && action != GLFW_PRESS) {
        if (action == GLFW_RELEASE) shortcutKey_ = -1;
        return true;
    }
    return false;
}

void GLView::applySizeLimits() {
    if (!native_->window || !(minimumSize_.width > 0 && minimumSize_.height > 0)) return;
    float scaleX = 1.0f, scaleY = 1.0f;
    glfwGetWindowContentScale(native_->window, &scaleX, &scaleY);
    const float scale = std::max(1.0f, std::max(scaleX, scaleY));
    // A high-density desktop wants it larger, but never larger than the monitor it is on.
    Size least(std::round(minimumSize_.width * scale), std::round(minimumSize_.height * scale));
    const std::vector<MonitorArea> areas = monitors();
    const int on = WindowPlacement::monitorOf(windowedFrame_, areas);
    if (on >= 0) {
        const Rect& area = areas[static_cast<std::size_t>(on)].workArea;
        least.width = std::min(least.width, area.size.width);
        least.height = std::min(least.height, area.size.height);
    }
    glfwSetWindowSizeLimits(native_->window, static_cast<int>(least.width),
                            static_cast<int>(least.height), GLFW_DONT_CARE, GLFW_DONT_CARE);
}

void GLView::requestWindowSize(int width, int height) {
    if (native_->window && width > 0 && height > 0)
        glfwSetWindowSize(native_->window, width, height);
}

void GLView::requestWindowPosition(int x, int y) {
    if (native_->window) glfwSetWindowPos(native_->window, x, y);
}

void GLView::refreshSizes() {
    if (!native_->window) return;
    int width = 0, height = 0;
    glfwGetWindowSize(native_->window, &width, &height);
    handleWindowSize(width, height);
    glfwGetFramebufferSize(native_->window, &width, &height);
    handleFramebufferSize(width, height);
}

bool GLView::setUpGLExtensions() {
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    // A GLX build reports "no GLX display" under some GLFW set-ups although every entry point
    // loaded; that result is harmless.
    if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
        reportStartProblem(title(), std::string("OpenGL error: ") +
                                        reinterpret_cast<const char*>(glewGetErrorString(result)));
        return false;
    }
    debugLog(GLEW_ARB_vertex_shader && GLEW_ARB_fragment_shader ? "Ready for GLSL"
                                                                : "Not totally ready :(");
    debugLog(GLEW_VERSION_2_0 ? "Ready for OpenGL 2.0" : "OpenGL 2.0 not supported");

    // Nothing draws into framebuffer objects, so their entry points are not looked for.
    return true;
}

bool GLView::closeRequested() const {
    // A window destroyed by another program ends the run as closing it does. Asked before every
    // frame, so no frame is drawn into a window known to be gone.
    return !native_->window || glfwWindowShouldClose(native_->window) ||
           native_->windowWatch.windowGone();
}

void GLView::requestClose() {
    if (native_->window) glfwSetWindowShouldClose(native_->window, GLFW_TRUE);
}

void GLView::processEvents() {
    if (native_->glfwStarted) glfwPollEvents();
}

void GLView::wakeUp() {
    glfwPostEmptyEvent();
}

void GLView::waitEvents(double seconds) {
    if (!native_->glfwStarted) return;
    if (seconds < 0) {
        glfwWaitEvents();
    } else if (seconds == 0) {
        glfwPollEvents();
    } else {
        glfwWaitEventsTimeout(seconds);
    }
    native_->windowWatch.catchUp();
}

void GLView::close() {
    if (native_->window) glfwSetWindowShouldClose(native_->window, GLFW_TRUE);
    native_->window = nullptr;
    release();
}

void GLView::presentFrame() {
    if (!native_->window) return;
    if (keepsFrames_) {
        // The back buffer is only defined until the swap, so it is read here.
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(native_->window, &width, &height);
        keepFrame(width, height);
    }
    glfwSwapBuffers(native_->window);
}

void GLView::resizeFrame(float width, float height) {
    GLViewProtocol::resizeFrame(width, height);
    requestWindowSize(static_cast<int>(width), static_cast<int>(height));
}

bool GLView::setWindowIcon(int width, int height, const std::vector<unsigned char>& rgba) {
    if (!native_->window || width <= 0 || height <= 0 || width > kMaxIconSide ||
        height > kMaxIconSide || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    // GLFW copies the pixels; it only wants them writable in its signature.
    std::vector<unsigned char> pixels = rgba;
    GLFWimage icon{width, height, pixels.data()};
    glfwSetWindowIcon(native_->window, 1, &icon);
    return true;
}

int GLView::platformModifiers(int modifiers) {
    int bits = 0;
    for (const auto& bit : kModifierBits) {
        if (modifiers & bit.engine) bits |= bit.platform;
    }
    return bits;
}

int GLView::engineModifiers(int platformModifiers) {
    int bits = 0;
    for (const auto& bit : kModifierBits) {
        if (platformModifiers & bit.platform) bits |= bit.engine;
    }
    return bits;
}

}  // namespace engine
