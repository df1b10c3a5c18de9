// The desktop's clipboard through GLFW (the X selection CLIPBOARD on X11).
#include "engine/platform/Clipboard.h"

#include <GLFW/glfw3.h>

namespace engine {

namespace {

// GLFW owns the window system's connection: before glfwInit (a test without a window) or after
// glfwTerminate, asking it would only raise its error callback.
bool glfwRunning() {
    return glfwGetCurrentContext() != nullptr;
}

}  // namespace

bool Clipboard::copy(const std::string& text) {
    if (!glfwRunning()) return false;
    // Since GLFW 3.3 the window argument is unused: the clipboard is the display's.
    glfwSetClipboardString(nullptr, text.c_str());
    return true;
}

void Clipboard::paste(Receiver receiver) {
    if (!glfwRunning() || !receiver) return;
    const char* text = glfwGetClipboardString(nullptr);
    if (text != nullptr) receiver(text);
}

bool Clipboard::share(const std::string& text, const std::string&) {
    return copy(text);
}

std::string Clipboard::addressFragment() {
    return "";
}

void Clipboard::onAddressFragment(Receiver) {}

std::string Clipboard::addressWith(const std::string&) {
    return "";
}

}  // namespace engine
