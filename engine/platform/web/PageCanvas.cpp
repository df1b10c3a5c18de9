// The canvas and its WebGL context, and the page's pointer, touch and key events from page.js.
#include "engine/platform/web/PageCanvas.h"

#include <cstdio>

#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/platform/OpenGL.h"
#include "engine/platform/web/PageLoop.h"
#include "engine/platform/web/PlatformKeys.h"

extern "C" {
// Sizes the canvas's drawing buffer to its size on the page times the device pixel ratio and
// writes that size, in pixels, to `size`; starts the page's event listeners on first use.
void tobirando_view_fit(int* size);
// Shows a picture as the page's icon: straight RGBA, top row first.
void tobirando_view_set_icon(int width, int height, const unsigned char* rgba);
// The page's title, UTF-8.
void tobirando_view_set_title(const char* title);
// 1: the canvas shows a pointing hand; 0: the browser's arrow.
void tobirando_view_set_pointer(int hand);
}

namespace engine {

namespace {

PageCanvas* currentCanvas = nullptr;

// The canvas the page holds for the game; page.js finds it by the same id.
constexpr const char* kCanvas = "#canvas";
// The page's icon is drawn no larger than browsers show icons.
constexpr int kMaxIconSide = 1024;

}  // namespace

std::unique_ptr<PlatformWindow> makePlatformWindow(GLView& view) {
    return std::make_unique<PageCanvas>(view);
}

PageCanvas::PageCanvas(GLView& view) : view_(view) {
    currentCanvas = this;
}

void PageCanvas::setTitle(const std::string& title) {
    tobirando_view_set_title(title.c_str());
}

void PageCanvas::setPointerHand(bool hand) {
    tobirando_view_set_pointer(hand ? 1 : 0);
}

PageCanvas::~PageCanvas() {
    if (currentCanvas == this) currentCanvas = nullptr;
    if (context_) emscripten_webgl_destroy_context(context_);
}

PageCanvas* PageCanvas::current() {
    return currentCanvas;
}

bool PageCanvas::open(const std::string& title, const PlacementChoice&,
                      const Preparation& prepare) {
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
    context_ = context;
    emscripten_webgl_make_context_current(context);
    debugLog("%s", reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    refreshSizes();
    const Size frame = view_.frameSize();
    view_.frameOpened(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (prepare) prepare(&view_);
    return true;
}

void PageCanvas::refreshSizes() {
    int size[2] = {};
    tobirando_view_fit(size);
    if (size[0] <= 0 || size[1] <= 0) return;
    // The page hands positions in canvas pixels, so the client area is counted in them too. The
    // browser keeps the page's place and size: there is no placement to tell.
    view_.input().setWindowSize(Size(static_cast<float>(size[0]), static_cast<float>(size[1])));
    view_.framebufferResized(size[0], size[1]);
}

Size PageCanvas::framebufferSize() const {
    int width = 0;
    int height = 0;
    if (context_) emscripten_webgl_get_drawing_buffer_size(context_, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

bool PageCanvas::setIcon(int width, int height, const std::vector<unsigned char>& rgba) {
    if (!isOpen() || width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide ||
        rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    tobirando_view_set_icon(width, height, rgba.data());
    return true;
}

}  // namespace engine

namespace {

engine::InputTranslator* pageInput() {
    engine::PageCanvas* canvas = engine::PageCanvas::current();
    return canvas ? &canvas->view().input() : nullptr;
}

}  // namespace

// The page's events, from page.js. Positions are canvas pixels, y downwards.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tobirando_view_mouse_moved(double x, double y) {
    engine::InputTranslator* input = pageInput();
    if (!input) return;
    // Only a drag is input; a cursor passing over the page changes nothing.
    if (input->mouseCaptured()) engine::wakePageLoop();
    input->handleCursorPosition(x, y);
}

EMSCRIPTEN_KEEPALIVE void tobirando_view_mouse_button(int button, int action) {
    engine::wakePageLoop();
    if (engine::InputTranslator* input = pageInput()) input->handleMouseButton(button, action);
}

// One finger: `phase` 0 down, 1 moved, 2 up, 3 cancelled; `id` is the page's pointer id.
EMSCRIPTEN_KEEPALIVE void tobirando_view_touch(int phase, int id, float x, float y) {
    engine::wakePageLoop();
    engine::InputTranslator* input = pageInput();
    if (!input) return;
    switch (phase) {
        case 0:
            input->injectTouchesBegin(1, &id, &x, &y);
            break;
        case 1:
            input->injectTouchesMove(1, &id, &x, &y);
            break;
        case 2:
            input->injectTouchesEnd(1, &id, &x, &y);
            break;
        default:
            input->injectTouchesCancel(1, &id, &x, &y);
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void tobirando_view_key(const char* code, int action, int modifiers) {
    engine::wakePageLoop();
    if (engine::InputTranslator* input = pageInput()) {
        input->handleKey(engine::pageKeyNumber(code), action, modifiers);
    }
}

EMSCRIPTEN_KEEPALIVE void tobirando_view_character(unsigned int codepoint) {
    engine::wakePageLoop();
    if (engine::InputTranslator* input = pageInput()) input->handleCharacter(codepoint);
}

// The wheel at canvas pixel (x, y), turned by (dx, dy) notches in the window system's way (y
// away from the player, x towards the left).
EMSCRIPTEN_KEEPALIVE void tobirando_view_scroll(double x, double y, double dx, double dy) {
    engine::wakePageLoop();
    engine::InputTranslator* input = pageInput();
    if (!input) return;
    input->handleCursorPosition(x, y);
    input->handleScroll(dx, dy);
}

// The browser window or its device pixel ratio changed: the canvas and the frame follow.
EMSCRIPTEN_KEEPALIVE void tobirando_view_resized() {
    engine::wakePageLoop();
    engine::PageCanvas* canvas = engine::PageCanvas::current();
    if (canvas && canvas->isOpen()) canvas->refreshSizes();
}

// The page was covered or came back: the picture is drawn again.
EMSCRIPTEN_KEEPALIVE void tobirando_view_exposed() {
    engine::wakePageLoop();
    if (engine::PageCanvas* canvas = engine::PageCanvas::current()) {
        canvas->view().windowNeedsRedraw();
    }
}
}
