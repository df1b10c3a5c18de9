// The page's half of the window view: the canvas with its WebGL 1 context, sized to the browser
// window at its device pixel ratio, and the page's pointer, touch and key events
// (engine/platform/web/page.js listens).
#include "engine/platform/GLView.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/OpenGL.h"
#include "engine/platform/ViewClient.h"
#include "engine/platform/web/PageLoop.h"

extern "C" {
// Sizes the canvas's drawing buffer to its size on the page times the device pixel ratio and
// writes that size, in pixels, to `size`; starts the page's event listeners on first use.
void tobirando_view_fit(int* size);
// Shows a picture as the page's icon: straight RGBA, top row first.
void tobirando_view_set_icon(int width, int height, const unsigned char* rgba);
}

namespace engine {

namespace {

// The canvas the page holds for the game; page.js finds it by the same id.
constexpr const char* kCanvas = "#canvas";
// The page's icon is drawn no larger than browsers show icons.
constexpr int kMaxIconSide = 1024;

// The page's names of keys (KeyboardEvent.code), each with the engine's code; the place of a
// name in this table is the page's window-system key number. Both keys of a pair share a code,
// as on the desktop.
struct PageKey {
    const char* name;
    KeyCode code;
};

std::vector<PageKey> pageKeys() {
    using K = KeyCode;
    std::vector<PageKey> keys = {
        {"Unidentified", K::None},
        {"Space", K::Space},
        {"Quote", K::Apostrophe},
        {"Comma", K::Comma},
        {"Minus", K::Minus},
        {"Period", K::Period},
        {"Slash", K::Slash},
        {"Semicolon", K::Semicolon},
        {"Equal", K::Equal},
        {"BracketLeft", K::LeftBracket},
        {"Backslash", K::Backslash},
        {"BracketRight", K::RightBracket},
        {"Backquote", K::Grave},
        {"IntlBackslash", K::Grave},
        {"Escape", K::Escape},
        {"Enter", K::Enter},
        {"Tab", K::Tab},
        {"Backspace", K::Backspace},
        {"Insert", K::Insert},
        {"Delete", K::Delete},
        {"ArrowRight", K::RightArrow},
        {"ArrowLeft", K::LeftArrow},
        {"ArrowDown", K::DownArrow},
        {"ArrowUp", K::UpArrow},
        {"PageUp", K::PageUp},
        {"PageDown", K::PageDown},
        {"Home", K::Home},
        {"End", K::End},
        {"CapsLock", K::CapsLock},
        {"ScrollLock", K::ScrollLock},
        {"NumLock", K::NumLock},
        {"PrintScreen", K::Print},
        {"Pause", K::Pause},
        {"NumpadDecimal", K::Period},
        {"NumpadDivide", K::KeypadDivide},
        {"NumpadMultiply", K::KeypadMultiply},
        {"NumpadSubtract", K::KeypadMinus},
        {"NumpadAdd", K::KeypadPlus},
        {"NumpadEnter", K::Enter},
        {"NumpadEqual", K::Equal},
        {"ShiftLeft", K::Shift},
        {"ControlLeft", K::Ctrl},
        {"AltLeft", K::Alt},
        {"MetaLeft", K::Super},
        {"ShiftRight", K::Shift},
        {"ControlRight", K::Ctrl},
        {"AltRight", K::Alt},
        {"MetaRight", K::Super},
        {"ContextMenu", K::None},
    };
    static const char* const kDigits[] = {"Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
                                          "Digit5", "Digit6", "Digit7", "Digit8", "Digit9"};
    static const char* const kPad[] = {"Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
                                       "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9"};
    for (int i = 0; i <= 9; ++i) {
        keys.push_back({kDigits[i], keyCodeAfter(K::Digit0, i)});
        keys.push_back({kPad[i], keyCodeAfter(K::Digit0, i)});
    }
    static const char* const kLetters[] = {"KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG",
                                           "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM", "KeyN",
                                           "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU",
                                           "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ"};
    for (int i = 0; i < 26; ++i)
        keys.push_back({kLetters[i], keyCodeAfter(K::A, i)});
    static const char* const kFunctions[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                             "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i)
        keys.push_back({kFunctions[i], keyCodeAfter(K::F1, i)});
    return keys;
}

const std::vector<PageKey>& pageKeyTable() {
    static const std::vector<PageKey> table = pageKeys();
    return table;
}

}  // namespace

// The canvas's WebGL context.
struct GLView::Native {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool closed = false;
};

const std::unordered_map<int, KeyCode>& GLView::keyTable() {
    static const std::unordered_map<int, KeyCode> table = [] {
        std::unordered_map<int, KeyCode> t;
        const std::vector<PageKey>& keys = pageKeyTable();
        for (std::size_t i = 0; i < keys.size(); ++i)
            t[static_cast<int>(i)] = keys[i].code;
        return t;
    }();
    return table;
}

GLView::GLView() : native_(new Native) {
    setInstance(this);
    keyTable();
}

GLView::~GLView() {
    if (instance() == this) setInstance(nullptr);
    gamepads_.stop();
    if (native_->context) emscripten_webgl_destroy_context(native_->context);
    delete native_;
}

void GLView::keepDriverLoaded() {
    // The browser's GL is no module of the process: nothing to keep loaded.
}

bool GLView::hasWindow() const {
    return native_->context != 0 && !native_->closed;
}

bool GLView::openWindow(const std::string& title, const PlacementChoice&,
                        const Preparation& prepare) {
    setTitle(title);
    // The canvas takes the browser window's size and place whatever a placement would say.

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        std::fprintf(stderr, "%s: cannot draw: the browser offers no WebGL on this page\n",
                     title.c_str());
        return false;
    }
    native_->context = context;
    emscripten_webgl_make_context_current(context);
    debugLog("%s", reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    refreshSizes();
    designSize_ = frameSize_;
    if (prepare) prepare(this);
    gamepads_.start();
    return true;
}

void GLView::refreshSizes() {
    int size[2] = {};
    tobirando_view_fit(size);
    if (size[0] <= 0 || size[1] <= 0) return;
    // The page hands positions in canvas pixels, so the client area is counted in them too. The
    // browser keeps the page's place and size: there is no placement to tell.
    windowSize_ = Size(static_cast<float>(size[0]), static_cast<float>(size[1]));
    windowedFrame_.size = windowSize_;
    handleFramebufferSize(size[0], size[1]);
}

std::vector<MonitorArea> GLView::monitors() const {
    // A page sees no monitors; the browser places its window.
    return {};
}

bool GLView::isFullScreen() const {
    return false;
}

void GLView::setFullScreen(bool) {
    // The browser's own full screen (F11) resizes the canvas, which the view follows.
}

bool GLView::handleWindowShortcut(int, int, int) {
    // F11 and Alt+Enter are the browser's.
    return false;
}

void GLView::applySizeLimits() {
    // The browser window's size is the player's.
}

void GLView::requestWindowSize(int, int) {}

void GLView::requestWindowPosition(int, int) {}

void GLView::waitEvents(double) {
    // The page never blocks: its run loop takes no animation frames while it waits instead.
}

void GLView::wakeUp() {
    wakePageLoop();
}

bool GLView::closeRequested() const {
    return native_->closed || native_->context == 0;
}

void GLView::requestClose() {
    native_->closed = true;
}

void GLView::processEvents() {
    // The page's events come between animation frames, each handled as it arrives.
}

void GLView::close() {
    native_->closed = true;
    release();
}

void GLView::presentFrame() {
    if (!hasWindow()) return;
    if (keepsFrames_) {
        int width = 0;
        int height = 0;
        emscripten_webgl_get_drawing_buffer_size(native_->context, &width, &height);
        keepFrame(width, height);
    }
    // The browser shows what was drawn when the animation frame's callback returns.
}

void GLView::resizeFrame(float width, float height) {
    // The page decides the canvas's size; only the frame's record follows.
    GLViewProtocol::resizeFrame(width, height);
}

bool GLView::setWindowIcon(int width, int height, const std::vector<unsigned char>& rgba) {
    if (!hasWindow() || width <= 0 || height <= 0 || width > kMaxIconSide ||
        height > kMaxIconSide || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    tobirando_view_set_icon(width, height, rgba.data());
    return true;
}

// The page hands the engine's own modifier bits.
int GLView::platformModifiers(int modifiers) {
    return modifiers;
}

int GLView::engineModifiers(int platformModifiers) {
    return platformModifiers;
}

}  // namespace engine

// The page's events, from page.js. Positions are canvas pixels, y downwards.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tobirando_view_mouse_moved(double x, double y) {
    engine::GLView* view = engine::GLView::instance();
    if (!view) return;
    // Only a drag is input; a cursor passing over the page changes nothing.
    if (view->mouseCaptured()) engine::wakePageLoop();
    view->handleCursorPosition(x, y);
}

EMSCRIPTEN_KEEPALIVE void tobirando_view_mouse_button(int button, int action) {
    engine::wakePageLoop();
    if (engine::GLView* view = engine::GLView::instance()) view->handleMouseButton(button, action);
}

// One finger: `phase` 0 down, 1 moved, 2 up, 3 cancelled; `id` is the page's pointer id.
EMSCRIPTEN_KEEPALIVE void tobirando_view_touch(int phase, int id, float x, float y) {
    engine::wakePageLoop();
    engine::GLView* view = engine::GLView::instance();
    if (!view) return;
    switch (phase) {
        case 0:
            view->injectTouchesBegin(1, &id, &x, &y);
            break;
        case 1:
            view->injectTouchesMove(1, &id, &x, &y);
            break;
        case 2:
            view->injectTouchesEnd(1, &id, &x, &y);
            break;
        default:
            view->injectTouchesCancel(1, &id, &x, &y);
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void tobirando_view_key(const char* code, int action, int modifiers) {
    engine::wakePageLoop();
    engine::GLView* view = engine::GLView::instance();
    if (!view) return;
    // Keys the engine has no name for still arrive (as key number 0), as the desktop's do.
    const std::vector<engine::PageKey>& keys = engine::pageKeyTable();
    int key = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::strcmp(keys[i].name, code) == 0) key = static_cast<int>(i);
    }
    view->handleKey(key, action, modifiers);
}

EMSCRIPTEN_KEEPALIVE void tobirando_view_character(unsigned int codepoint) {
    engine::wakePageLoop();
    if (engine::GLView* view = engine::GLView::instance()) view->handleCharacter(codepoint);
}

// The wheel at canvas pixel (x, y), turned by (dx, dy) notches in the window system's way (y
// away from the player, x towards the left).
EMSCRIPTEN_KEEPALIVE void tobirando_view_scroll(double x, double y, double dx, double dy) {
    engine::wakePageLoop();
    engine::GLView* view = engine::GLView::instance();
    if (!view) return;
    view->handleCursorPosition(x, y);
    view->handleScroll(dx, dy);
}

// The browser window or its device pixel ratio changed: the canvas and the frame follow.
EMSCRIPTEN_KEEPALIVE void tobirando_view_resized() {
    engine::wakePageLoop();
    engine::GLView* view = engine::GLView::instance();
    if (view && view->hasWindow()) view->refreshSizes();
}

// The page was covered or came back: the picture is drawn again.
EMSCRIPTEN_KEEPALIVE void tobirando_view_exposed() {
    engine::wakePageLoop();
    engine::GLView* view = engine::GLView::instance();
    if (!view) return;
    if (engine::ViewClient* client = view->client()) client->viewNeedsRedraw();
}
}
