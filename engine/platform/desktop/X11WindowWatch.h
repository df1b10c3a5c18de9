// Notices when another program destroys the game's X11 window.
#pragma once

struct GLFWwindow;

namespace engine {

// Another program may destroy the game's window (xdotool windowclose, a session tool). The window
// system library neither reports that nor survives it: the game ran on without a window, or died
// on the first X error about the window while drawing. The watch listens for the window's end on
// an X connection of its own, which the library never reads, so no notice is missed; and from the
// moment the window is watched, X errors about it (a frame drawn just before the notice came) and
// any X error once it is gone (tearing down what belonged to it) are taken as the window's end
// instead of ending the process. Main thread only; one window at a time.
class X11WindowWatch {
public:
    X11WindowWatch() = default;
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // Watches the window; does nothing for a window that is not on X11.
    void start(GLFWwindow* window);
    // True once the window has been destroyed by someone else. Cheap (waits for no reply), so
    // it can be asked right before every frame: drawing into a window that is gone crashes the
    // software GL driver, which takes the failed size query for a size.
    bool windowGone() const;
    // After the window system's event wait woke: the window's end reaches the library's
    // connection and the watch's at nearly the same moment, but the watch's copy may still be on
    // its way, and the next wait would then block with nothing left to wake it. One round trip on
    // the watch's connection brings in everything the server sent it before, so windowGone()
    // sees the end the wait woke for.
    void catchUp() const;
    // Before the window system library is shut down: it destroys what is left of the window,
    // and errors about what is already gone must not end the process.
    void prepareShutdown();
    void stop();

private:
    void* display_ = nullptr;  // Display*, the watch's own connection, owned
    unsigned long window_ = 0;
};

}  // namespace engine
