// The system clipboard for short texts, and the page's own address and share sheet.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Desktop (engine/platform/desktop/Clipboard.cpp): the window system's clipboard through GLFW,
// which needs GLFW started (the game's window); without it nothing is copied or pasted. Page
// (engine/platform/web/Clipboard.cpp, clipboard.js): the browser's clipboard. A page may only
// read the clipboard when the player pastes, so Ctrl+V's own paste event brings the text; a
// copy is written during Ctrl+C's copy event, and through the asynchronous clipboard where the
// browser allows it (a tap). Texts are UTF-8.
class Clipboard {
public:
    using Receiver = std::function<void(const std::string& text)>;

    // Puts the text on the clipboard; false when the platform could not take it.
    static bool copy(const std::string& text);
    // Asks for the clipboard's text: `receiver` gets it on the main thread, at once on the
    // desktop, and in a page when the browser hands it over. Nothing comes when the clipboard
    // holds no text. A later request replaces one still waiting.
    static void paste(Receiver receiver);

    // Offers a link to other programs: the browser's share sheet where it has one, else the
    // clipboard (the link alone). The desktop copies the text.
    static bool share(const std::string& text, const std::string& url);

    // The page's address after its '#', as the player opened or last changed it; "" on the
    // desktop.
    static std::string addressFragment();
    // Called with the new fragment when the player opens another '#' link into the running page;
    // never on the desktop.
    static void onAddressFragment(Receiver receiver);
    // The page's address with `fragment` after its '#'; "" on the desktop.
    static std::string addressWith(const std::string& fragment);
};

}  // namespace engine
