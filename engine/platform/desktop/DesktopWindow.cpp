// The GLFW window: its GL checks, its size, place and full screen, and its callbacks.
#include "engine/platform/desktop/DesktopWindow.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// GL comes from the platform's GL header, through GLEW; GLFW is only asked for windows.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/platform/OpenGL.h"
#include "engine/platform/ViewClient.h"

// After GLEW: the GLX header brings GL's own.
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3native.h>

namespace engine {

namespace {

DesktopWindow* currentWindow = nullptr;

// Drawing threads of Mesa's software rasteriser (LP_NUM_THREADS) unless the player chose: none
// besides the main thread.
constexpr const char* kSoftwareRasteriserThreads = "0";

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

InputTranslator* input() {
    DesktopWindow* window = DesktopWindow::current();
    return window ? &window->view().input() : nullptr;
}

void onMouseButton(GLFWwindow*, int button, int action, int) {
    if (InputTranslator* in = input()) in->handleMouseButton(button, action);
}

void onCursorPosition(GLFWwindow*, double x, double y) {
    if (InputTranslator* in = input()) in->handleCursorPosition(x, y);
}

void onScroll(GLFWwindow*, double x, double y) {
    if (InputTranslator* in = input()) in->handleScroll(x, y);
}

void onCharacter(GLFWwindow*, unsigned int codepoint) {
    if (InputTranslator* in = input()) in->handleCharacter(codepoint);
}

void onKey(GLFWwindow*, int key, int, int action, int modifiers) {
    if (InputTranslator* in = input()) in->handleKey(key, action, modifiers);
}

void onWindowPosition(GLFWwindow*, int x, int y) {
    if (DesktopWindow* window = DesktopWindow::current()) window->handleWindowPosition(x, y);
}

// The window system lost (part of) the picture, as when the window was covered: draw again.
void onWindowRefresh(GLFWwindow*) {
    if (DesktopWindow* window = DesktopWindow::current()) window->view().windowNeedsRedraw();
}

void onWindowSize(GLFWwindow*, int width, int height) {
    if (DesktopWindow* window = DesktopWindow::current()) window->handleWindowSize(width, height);
}

// On a high-density desktop whose window system counts in points (not X11), the framebuffer has
// more pixels than the client area has screen units.
void onFramebufferSize(GLFWwindow*, int width, int height) {
    if (DesktopWindow* window = DesktopWindow::current()) {
        window->handleFramebufferSize(width, height);
    }
}

void onContentScale(GLFWwindow*, float x, float y) {
    if (DesktopWindow* window = DesktopWindow::current()) window->handleContentScale(x, y);
}

// Window shortcuts come before the game's keys: the key callback installed before this one
// hears every key but those.
GLFWkeyfun gameKeys = nullptr;

void onShortcutKey(GLFWwindow* glfwWindow, int key, int scancode, int action, int mods) {
    DesktopWindow* window = DesktopWindow::current();
    if (window && window->handleWindowShortcut(key, action, mods)) return;
    if (gameKeys) gameKeys(glfwWindow, key, scancode, action, mods);
}

Rect rectOf(int x, int y, int width, int height) {
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height));
}

}  // namespace

std::unique_ptr<PlatformWindow> makePlatformWindow(GLView& view) {
    return std::make_unique<DesktopWindow>(view);
}

DesktopWindow::DesktopWindow(GLView& view) : view_(view) {
    currentWindow = this;
}

DesktopWindow::~DesktopWindow() {
    // Whatever GLFW still reports while it ends reaches nobody.
    if (currentWindow == this) currentWindow = nullptr;
    // Terminating destroys the window as well.
    windowWatch_.prepareShutdown();
    if (glfwStarted_) glfwTerminate();
}

DesktopWindow* DesktopWindow::current() {
    return currentWindow;
}

void DesktopWindow::keepDriverLoaded() {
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

bool DesktopWindow::open(const std::string& title, const PlacementChoice& choose,
                         const Preparation& prepare) {
    lastGlfwError.clear();
    glfwSetErrorCallback(keepGlfwError);
    // Mesa's software rasteriser (llvmpipe) starts a drawing thread per core by default. The
    // rectangles a puzzle redraws are small: drawing them on the main thread costs no more, and
    // every thread only adds wake-ups (docs/performance.md measures 0, 1, 2 and 4). A count the
    // player set stays; it is read when GL starts, so it is set before.
    setenv("LP_NUM_THREADS", kSoftwareRasteriserThreads, 0);
    if (!glfwInit()) {
        reportStartProblem(
            title, "cannot open the window: no display to show it on (" + lastGlfwError + ")");
        return false;
    }
    glfwStarted_ = true;
    const WindowPlacement placement = choose(monitors());
    const Size size = placement.frame.size;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // Nothing tests depth or stencil: a buffer of either would only be cleared and carried.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // Shown only once it has its place and size, so nobody sees it jump.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(std::max(1, static_cast<int>(size.width)),
                               std::max(1, static_cast<int>(size.height)), title.c_str(), nullptr,
                               nullptr);
    if (!window_) {
        reportStartProblem(title, "cannot open the window: the display offers no OpenGL window (" +
                                      lastGlfwError + ")");
        return false;
    }
    glfwMakeContextCurrent(window_);
    // Frames are paced by the run loop's clock, never by waiting for the display.
    glfwSwapInterval(0);
    findBoxCopy();
#ifdef TOBIRANDO_SANITIZED
    // The leak check at exit must see what the driver still holds (see keepDriverLoaded).
    keepDriverLoaded();
#endif

    glfwSetMouseButtonCallback(window_, onMouseButton);
    glfwSetCursorPosCallback(window_, onCursorPosition);
    glfwSetScrollCallback(window_, onScroll);
    glfwSetCharCallback(window_, onCharacter);
    glfwSetKeyCallback(window_, onKey);
    glfwSetWindowPosCallback(window_, onWindowPosition);
    glfwSetFramebufferSizeCallback(window_, onFramebufferSize);
    glfwSetWindowSizeCallback(window_, onWindowSize);
    glfwSetWindowRefreshCallback(window_, onWindowRefresh);
    glfwSetWindowContentScaleCallback(window_, onContentScale);
    gameKeys = glfwSetKeyCallback(window_, onShortcutKey);

    int width = 0, height = 0, x = 0, y = 0;
    glfwGetWindowSize(window_, &width, &height);
    glfwGetWindowPos(window_, &x, &y);
    view_.input().setWindowSize(Size(static_cast<float>(width), static_cast<float>(height)));
    windowedFrame_ = rectOf(x, y, width, height);
    glfwGetFramebufferSize(window_, &width, &height);
    view_.frameOpened(width, height);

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
        glfwDestroyWindow(window_);
        window_ = nullptr;
        return false;
    }

    // A failure has already been reported; the window is still usable.
    setUpGLExtensions(title);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);

    // The watch's connection opens before the window shows (and before its icon is set).
    windowWatch_.start(window_);
    if (prepare) prepare(&view_);
    if (placement.positioned) {
        // Last before the window is mapped: a window manager honours a place only when the
        // window's size hints ask for it as a program-specified position (GLFW sets that flag
        // while the window is hidden), and GLFW 3.3 writes those hints afresh, without the
        // flag, whenever the size limits change, as the preparation's minimum size does.
        glfwSetWindowPos(window_, static_cast<int>(placement.frame.origin.x),
                         static_cast<int>(placement.frame.origin.y));
        windowedFrame_.origin = placement.frame.origin;
    }
    glfwShowWindow(window_);
    if (placement.fullScreen) setFullScreen(true);
    return true;
}

bool DesktopWindow::setUpGLExtensions(const std::string& title) {
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    // A GLX build reports "no GLX display" under some GLFW set-ups although every entry point
    // loaded; that result is harmless.
    if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
        reportStartProblem(title, std::string("OpenGL error: ") +
                                      reinterpret_cast<const char*>(glewGetErrorString(result)));
        return false;
    }
    debugLog(GLEW_ARB_vertex_shader && GLEW_ARB_fragment_shader ? "Ready for GLSL"
                                                                : "Not totally ready :(");
    debugLog(GLEW_VERSION_2_0 ? "Ready for OpenGL 2.0" : "OpenGL 2.0 not supported");

    // Nothing draws into framebuffer objects, so their entry points are not looked for.
    return true;
}

std::vector<MonitorArea> DesktopWindow::monitors() const {
    std::vector<MonitorArea> found;
    if (!glfwStarted_) return found;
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

WindowPlacement DesktopWindow::placement() const {
    WindowPlacement placement;
    placement.frame = windowedFrame_;
    placement.positioned = true;
    placement.fullScreen = isFullScreen();
    return placement;
}

void DesktopWindow::setTitle(const std::string& title) {
    if (window_) glfwSetWindowTitle(window_, title.c_str());
}

void DesktopWindow::setPointerHand(bool hand) {
    if (!window_) return;
    if (hand && !hand_) hand_ = glfwCreateStandardCursor(GLFW_HAND_CURSOR);
    // A window system without a hand leaves the arrow.
    glfwSetCursor(window_, hand ? hand_ : nullptr);
}

void DesktopWindow::tellPlacement() {
    if (placementListener_) placementListener_(placement());
}

void DesktopWindow::setMinimumSize(const Size& size) {
    minimumSize_ = size;
    applySizeLimits();
}

bool DesktopWindow::isFullScreen() const {
    return window_ && glfwGetWindowMonitor(window_) != nullptr;
}

void DesktopWindow::setFullScreen(bool on) {
    if (!window_ || on == isFullScreen()) return;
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
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(window_, nullptr, static_cast<int>(windowedFrame_.origin.x),
                             static_cast<int>(windowedFrame_.origin.y),
                             static_cast<int>(windowedFrame_.size.width),
                             static_cast<int>(windowedFrame_.size.height), GLFW_DONT_CARE);
        // A window manager restores the place it kept from before full screen once it has
        // handled the state change, which may come after the place asked for here: for a window
        // that started full screen that is 0,0. Its answers are held to the frame for a moment.
        restoreTarget_ = windowedFrame_;
        restoreTries_ = kRestoreTries;
        restoreUntil_ = glfwGetTime() + kRestoreSeconds;
    }
    refreshSizes();
    tellPlacement();
}

bool DesktopWindow::handleWindowShortcut(int key, int action, int mods) {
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

void DesktopWindow::applySizeLimits() {
    if (!window_ || !(minimumSize_.width > 0 && minimumSize_.height > 0)) return;
    float scaleX = 1.0f, scaleY = 1.0f;
    glfwGetWindowContentScale(window_, &scaleX, &scaleY);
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
    glfwSetWindowSizeLimits(window_, static_cast<int>(least.width), static_cast<int>(least.height),
                            GLFW_DONT_CARE, GLFW_DONT_CARE);
}

void DesktopWindow::requestWindowSize(int width, int height) {
    if (window_ && width > 0 && height > 0) glfwSetWindowSize(window_, width, height);
}

void DesktopWindow::requestWindowPosition(int x, int y) {
    if (window_) glfwSetWindowPos(window_, x, y);
}

void DesktopWindow::refreshSizes() {
    if (!window_) return;
    int width = 0, height = 0;
    glfwGetWindowSize(window_, &width, &height);
    handleWindowSize(width, height);
    glfwGetFramebufferSize(window_, &width, &height);
    handleFramebufferSize(width, height);
}

bool DesktopWindow::heldToRestoredFrame(const Rect& reported) {
    if (restoreTries_ <= 0 || isFullScreen()) return false;
    if (glfwGetTime() > restoreUntil_) {
        restoreTries_ = 0;
        return false;
    }
    const bool placeMatches = reported.origin.x == restoreTarget_.origin.x &&
                              reported.origin.y == restoreTarget_.origin.y;
    const bool sizeMatches = reported.size.width == restoreTarget_.size.width &&
                             reported.size.height == restoreTarget_.size.height;
    if (placeMatches && sizeMatches) {
        restoreTries_ = 0;
        return false;
    }
    --restoreTries_;
    if (!placeMatches) {
        glfwSetWindowPos(window_, static_cast<int>(restoreTarget_.origin.x),
                         static_cast<int>(restoreTarget_.origin.y));
    }
    if (!sizeMatches) {
        glfwSetWindowSize(window_, static_cast<int>(restoreTarget_.size.width),
                          static_cast<int>(restoreTarget_.size.height));
    }
    return true;
}

void DesktopWindow::handleWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised
    const Size size(static_cast<float>(width), static_cast<float>(height));
    view_.input().setWindowSize(size);
    view_.windowNeedsRedraw();
    // Neither kept nor stored while the window manager still takes the window back.
    if (heldToRestoredFrame(Rect(windowedFrame_.origin, size))) return;
    if (!isFullScreen()) windowedFrame_.size = size;
    tellPlacement();
}

void DesktopWindow::handleFramebufferSize(int width, int height) {
    view_.framebufferResized(width, height);
}

void DesktopWindow::handleWindowPosition(int x, int y) {
    const Vec2 origin(static_cast<float>(x), static_cast<float>(y));
    view_.windowMoved();
    if (heldToRestoredFrame(Rect(origin, windowedFrame_.size))) return;
    if (!isFullScreen()) windowedFrame_.origin = origin;
    tellPlacement();
}

void DesktopWindow::handleContentScale(float, float) {
    applySizeLimits();
}

bool DesktopWindow::closeRequested() const {
    // A window destroyed by another program ends the run as closing it does. Asked before every
    // frame, so no frame is drawn into a window known to be gone.
    return !window_ || glfwWindowShouldClose(window_) || windowWatch_.windowGone();
}

void DesktopWindow::requestClose() {
    if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void DesktopWindow::close() {
    if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
    window_ = nullptr;
}

void DesktopWindow::processEvents() {
    if (glfwStarted_) glfwPollEvents();
}

void DesktopWindow::wakeUp() {
    glfwPostEmptyEvent();
}

void DesktopWindow::waitEvents(double seconds) {
    if (!glfwStarted_) return;
    if (seconds < 0) {
        glfwWaitEvents();
    } else if (seconds == 0) {
        glfwPollEvents();
    } else {
        glfwWaitEventsTimeout(seconds);
    }
    windowWatch_.catchUp();
}

Size DesktopWindow::framebufferSize() const {
    int width = 0;
    int height = 0;
    if (window_) glfwGetFramebufferSize(window_, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

}  // namespace

void DesktopWindow::present() {
    if (!window_) return;
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    presentBoxes({PixelBox{0, 0, width, height}});
}

bool DesktopWindow::swappedForNewSize() {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    if (width == presentedWidth_ && height == presentedHeight_) return false;
    // Mesa sizes the back buffer anew at a swap; a box copied from it before then may lie
    // beyond it. So the first frame of a new size is swapped, which leaves the back buffer
    // undefined: the next frame is drawn whole.
    presentedWidth_ = width;
    presentedHeight_ = height;
    glfwSwapBuffers(window_);
    if (ViewClient* client = view_.client()) client->viewNeedsRedraw();
    return true;
}

void DesktopWindow::presentBoxes(const std::vector<PixelBox>& boxes) {
    if (!window_) return;
    if (!copySubBuffer_) {
        glfwSwapBuffers(window_);
        return;
    }
    if (swappedForNewSize()) return;
    const int width = presentedWidth_;
    const int height = presentedHeight_;
    for (const PixelBox& box : boxes) {
        const int x0 = std::max(box.x, 0);
        const int y0 = std::max(box.y, 0);
        const int x1 = std::min(box.x + box.width, width);
        const int y1 = std::min(box.y + box.height, height);
        if (x1 <= x0 || y1 <= y0) continue;
        reinterpret_cast<CopySubBuffer>(copySubBuffer_)(static_cast<Display*>(display_), drawable_,
                                                        x0, y0, x1 - x0, y1 - y0);
    }
}

void DesktopWindow::findBoxCopy() {
    copySubBuffer_ = nullptr;
    // A swap hands the whole back buffer to the X server and leaves it undefined. A software
    // rasteriser draws into memory of the program's own, which Mesa copies to the window box by
    // box on request: then only what changed crosses to the server, and the back buffer keeps
    // the picture. Hardware drivers keep to swapping, which they do without a copy.
    // TOBIRANDO_SWAP_FRAMES=1 swaps as hardware drivers do, so that way is tried here too.
    if (const char* swap = std::getenv("TOBIRANDO_SWAP_FRAMES");
        swap && std::strcmp(swap, "1") == 0)
        return;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr ||
        (std::strncmp(renderer, "llvmpipe", 8) != 0 && std::strncmp(renderer, "softpipe", 8) != 0))
        return;
    Display* display = glfwGetX11Display();
    const GLXWindow drawable = glfwGetGLXWindow(window_);
    if (display == nullptr || drawable == 0) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr || std::strstr(extensions, "GLX_MESA_copy_sub_buffer") == nullptr)
        return;
    void (*copy)() = glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
    if (copy == nullptr) return;
    display_ = display;
    drawable_ = drawable;
    copySubBuffer_ = copy;
}

bool DesktopWindow::setIcon(int width, int height, const std::vector<unsigned char>& rgba) {
    if (!window_ || width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide ||
        rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    // GLFW copies the pixels; it only wants them writable in its signature.
    std::vector<unsigned char> pixels = rgba;
    GLFWimage icon{width, height, pixels.data()};
    glfwSetWindowIcon(window_, 1, &icon);
    return true;
}

}  // namespace engine
