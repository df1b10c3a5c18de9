// An X server of the test's own, so the windows it looks at are the only ones on that screen.
#include "tests/install/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace install {

namespace {

// A window can vanish between listing and asking about it; Xlib's default handler would end
// the test process for that.
int ignoreXError(Display*, XErrorEvent*) {
    // Xlib ignores the value returned here; the call that failed then reports it through its own
    // result, which the methods below check.
    return 0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Leaves the object without a connection when the pipe, the server or the connection fails. The
// server picks its own free display number and reports it through the pipe, so tests running side
// by side don't collide.
PrivateDisplay::PrivateDisplay(int width, int height, int dotsPerInch) {
    int fds[2];
    // Close-on-exec keeps both ends out of other programs this process starts; the child lifts it
    // for the write end alone, which the server needs.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    // For example "1024x768x24"; grab() counts on the 24-bit depth when it takes colours apart.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    server_ = ::fork();
    if (server_ == 0) {
        // The server writes its display number to this descriptor once it accepts clients.
        ::fcntl(fds[1], F_SETFD, 0);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    // The 20 seconds apply to each byte, not to the whole number. If Xvfb is missing, the child
    // exits, the last write end closes and read() returns 0, so the loop ends at once; that needs
    // the parent's own write end closed first.
    while (::poll(&wait, 1, 20000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    // The handler is global to the process, so it also covers any other X connection the tests
    // open.
    XSetErrorHandler(ignoreXError);
    display_ = XOpenDisplay(name_.c_str());
    if (display_ && dotsPerInch > 0) {
        // 192 gives "Xft.dpi:\t192\n" on the root window, where toolkits look for the desktop's
        // resources.
        const std::string resources = "Xft.dpi:\t" + std::to_string(dotsPerInch) + "\n";
        XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                        static_cast<int>(resources.size()));
        // Waits until the server has stored the property, so a program started after the
        // constructor finds it.
        XSync(display_, False);
    }
}

// The connection closes before its server is stopped, since Xlib ends the whole process when a
// connection breaks under it. The check on server_ also matters: after a failed fork it is -1, and
// kill() with -1 signals every process it may.
PrivateDisplay::~PrivateDisplay() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

// Looks only at direct children of the root window, which is where program windows sit when no
// window manager wraps them in frames. A window must be viewable and match both process id and
// title; 0 means none does.
unsigned long PrivateDisplay::findWindow(pid_t pid, const std::string& title) {
    if (!display_) return 0;
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool samePid = false;
        if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data && items == 1) {
            // Xlib hands over 32-bit property items as longs, even where a long has 64 bits.
            samePid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
        }
        if (data) XFree(data);
        char* name = nullptr;
        if (samePid && XFetchName(display_, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// Searches before it looks at the clock, so even a wait of 0 seconds gets one try.
unsigned long PrivateDisplay::waitForWindow(pid_t pid, const std::string& title, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (unsigned long window = findWindow(pid, title)) return window;
        if (secondsSince(start) > seconds) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool PrivateDisplay::windowSize(unsigned long window, int& width, int& height) {
    XWindowAttributes attributes;
    if (!display_ || !XGetWindowAttributes(display_, window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool PrivateDisplay::windowPosition(unsigned long window, int& x, int& y) {
    if (!display_) return false;
    Window child = 0;
    // Asks where the window's own corner (0,0) lies on the root window, which stays right however
    // deeply the window is nested.
    return XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y,
                                 &child);
}

bool PrivateDisplay::minimumSize(unsigned long window, int& width, int& height) {
    if (!display_) return false;
    XSizeHints hints{};
    long supplied = 0;
    // Without PMinSize the minimum fields carry no meaning, so a window that sets no minimum
    // counts as a failure.
    if (!XGetWMNormalHints(display_, window, &hints, &supplied) || !(hints.flags & PMinSize)) {
        return false;
    }
    width = hints.min_width;
    height = hints.min_height;
    return true;
}

void PrivateDisplay::moveResize(unsigned long window, int x, int y, int width, int height) {
    if (!display_) return;
    XMoveResizeWindow(display_, window, x, y, static_cast<unsigned int>(width),
                      static_cast<unsigned int>(height));
    XSync(display_, False);
}

// The property holds width, height and then the pixels row by row; only the first icon is read if
// there are several.
bool PrivateDisplay::windowIcon(unsigned long window, int& width, int& height,
                                std::vector<std::uint32_t>& argb) {
    if (!display_) return false;
    const Atom iconAtom = XInternAtom(display_, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, iconAtom, 0, 1 << 24, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) != Success ||
        !data) {
        return false;
    }
    // Format-32 properties arrive as longs, one value each.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    bool ok = false;
    if (items >= 2) {
        width = static_cast<int>(values[0]);
        height = static_cast<int>(values[1]);
        const unsigned long pixels = static_cast<unsigned long>(width) * height;
        // A 48 x 48 icon needs 2 + 2304 = 2306 items; a shorter property is refused, so the copy
        // never reads past its end.
        if (width > 0 && height > 0 && items >= 2 + pixels) {
            argb.assign(values + 2, values + 2 + pixels);
            ok = true;
        }
    }
    XFree(data);
    return ok;
}

bool PrivateDisplay::grab(unsigned long window, Grab& out) {
    int width = 0, height = 0;
    if (!windowSize(window, width, height)) return false;
    // The server refuses this for a window that is unmapped or partly off the screen; the result
    // is then null.
    XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<size_t>(width) * height * 3);
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // With 8 bits per colour and red on top, pixel 0x123456 becomes the bytes 0x12, 0x34,
            // 0x56.
            out.rgb[i++] = static_cast<std::uint8_t>((pixel & image->red_mask) >> 16);
            out.rgb[i++] = static_cast<std::uint8_t>((pixel & image->green_mask) >> 8);
            out.rgb[i++] = static_cast<std::uint8_t>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return true;
}

// Settled means two grabs in a row, `interval` apart, are equal; `out` then holds the later one. A
// picture that keeps changing gives false once the time is up.
bool PrivateDisplay::grabSettled(unsigned long window, Grab& out, double interval, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    Grab previous;
    if (!grab(window, previous)) return false;
    while (secondsSince(start) < seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(interval));
        if (!grab(window, out)) return false;
        if (out == previous) return true;
        previous = out;
    }
    return false;
}

// Sends the message a window manager sends for its close button. The program decides when to end,
// so callers wait for its exit separately.
void PrivateDisplay::requestClose(unsigned long window) {
    if (!display_) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Nothing here waits for a reply, so without the flush the message could stay in Xlib's
    // buffer.
    XFlush(display_);
}

}  // namespace install
