// Notices when another program destroys the game's X11 window.
#include "engine/platform/desktop/X11WindowWatch.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

namespace engine {

namespace {

// The error handler is process-wide, so what it knows is too.
Window watchedWindow = 0;
bool goneSeen = false;
XErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
    if (watchedWindow != 0 && (goneSeen || error->resourceid == watchedWindow)) {
        goneSeen = true;
        return 0;
    }
    // Anything else is handled as it would have been without the watch.
    return previousHandler ? previousHandler(display, error) : 0;
}

// The window system library sets the default handler back after some of its calls, so the
// watch puts its own back whenever it looks.
void installHandler() {
    XErrorHandler previous = XSetErrorHandler(onXError);
    if (previous != onXError) previousHandler = previous;
}

}  // namespace

X11WindowWatch::~X11WindowWatch() {
    stop();
}

void X11WindowWatch::start(GLFWwindow* window) {
    stop();
    Display* shared = window ? glfwGetX11Display() : nullptr;
    if (!shared) return;
    const Window handle = glfwGetX11Window(window);
    Display* own = XOpenDisplay(DisplayString(shared));
    if (!handle || !own) {
        if (own) XCloseDisplay(own);
        return;
    }
    // Every client may ask for a window's structure events; this one gets its end.
    XSelectInput(own, handle, StructureNotifyMask);
    XFlush(own);
    display_ = own;
    window_ = handle;
    watchedWindow = handle;
    goneSeen = false;
    installHandler();
}

bool X11WindowWatch::windowGone() const {
    if (!display_) return false;
    installHandler();
    Display* own = static_cast<Display*>(display_);
    XEvent event;
    while (XCheckTypedWindowEvent(own, window_, DestroyNotify, &event))
        goneSeen = true;
    return goneSeen;
}

void X11WindowWatch::catchUp() const {
    if (!display_) return;
    installHandler();
    XSync(static_cast<Display*>(display_), False);
}

void X11WindowWatch::prepareShutdown() {
    if (display_) installHandler();
}

void X11WindowWatch::stop() {
    if (!display_) return;
    XCloseDisplay(static_cast<Display*>(display_));
    display_ = nullptr;
    window_ = 0;
}

}  // namespace engine
