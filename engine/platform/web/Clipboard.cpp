// The page's clipboard, share sheet and address fragment (engine/platform/web/clipboard.js).
#include "engine/platform/Clipboard.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/platform/web/PageLoop.h"

extern "C" {
// Keeps the text for the copy event Ctrl+C is about to raise, and writes it through the
// asynchronous clipboard as well where the browser allows.
void tobirando_clipboard_copy(const char* text);
// Shares the link through the browser's share sheet, or copies it; 0 when neither exists.
int tobirando_clipboard_share(const char* text, const char* url);
// The address after '#', and the address with another fragment; both allocated with malloc.
char* tobirando_page_fragment();
char* tobirando_page_address_with(const char* fragment);
}

namespace engine {

namespace {

Clipboard::Receiver& pasteReceiver() {
    static Clipboard::Receiver receiver;
    return receiver;
}

Clipboard::Receiver& fragmentReceiver() {
    static Clipboard::Receiver receiver;
    return receiver;
}

std::string taken(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace

bool Clipboard::copy(const std::string& text) {
    tobirando_clipboard_copy(text.c_str());
    return true;
}

void Clipboard::paste(Receiver receiver) {
    // The text comes with the paste event the same key press raises (clipboard.js).
    pasteReceiver() = std::move(receiver);
}

bool Clipboard::share(const std::string& text, const std::string& url) {
    return tobirando_clipboard_share(text.c_str(), url.c_str()) != 0;
}

std::string Clipboard::addressFragment() {
    return taken(tobirando_page_fragment());
}

void Clipboard::onAddressFragment(Receiver receiver) {
    fragmentReceiver() = std::move(receiver);
}

std::string Clipboard::addressWith(const std::string& fragment) {
    return taken(tobirando_page_address_with(fragment.c_str()));
}

}  // namespace engine

extern "C" {

// The paste event's text (clipboard.js), for the request Ctrl+V made.
EMSCRIPTEN_KEEPALIVE void tobirando_clipboard_pasted(const char* text) {
    engine::Clipboard::Receiver receiver = engine::pasteReceiver();
    if (receiver) receiver(text ? text : "");
    // What the text opened (a board, a line) is drawn by a loop that may have stopped.
    engine::wakePageLoop();
}

// The player opened another '#' link into the running page.
EMSCRIPTEN_KEEPALIVE void tobirando_page_fragment_changed(const char* fragment) {
    const engine::Clipboard::Receiver& receiver = engine::fragmentReceiver();
    if (receiver) receiver(fragment ? fragment : "");
    engine::wakePageLoop();
}

}  // extern "C"
