// The page's key names (KeyboardEvent.code) with the engine's codes; the page hands the engine's
// own modifier bits.
#include "engine/platform/web/PlatformKeys.h"

#include <cstring>
#include <vector>

#include "engine/platform/PlatformKeys.h"

namespace engine {

namespace {

// The place of a name in this list is the page's window-system key number. Both keys of a pair
// share a code, as on the desktop.
struct PageKey {
    // Points at a string literal, so copies of the entry stay valid and nothing has to be freed.
    const char* name;
    KeyCode code;
};

// Builds the list in one fixed order: the 49 entries written out below take places 0 to 48, then
// come the digits, the letters and the function keys. An entry inserted anywhere but at the end
// shifts the numbers of those after it, which is harmless only while numbers are looked up through
// this list and never written down elsewhere.
std::vector<PageKey> pageKeys() {
    using K = KeyCode;
    // "Unidentified" has to stay first: its place, 0, is also what pageKeyNumber() answers for a
    // name it does not find.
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
    // The two rows alternate, so Digit3 lands at 49 + 2 * 3 = 55 and Numpad3 at 56, both with the
    // code of the digit 3.
    for (int i = 0; i <= 9; ++i) {
        keys.push_back({kDigits[i], keyCodeAfter(K::Digit0, i)});
        keys.push_back({kPad[i], keyCodeAfter(K::Digit0, i)});
    }
    static const char* const kLetters[] = {"KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG",
                                           "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM", "KeyN",
                                           "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU",
                                           "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ"};
    // The names tell a key's position on a US layout, not the letter it types: on a French
    // keyboard the key that types A arrives as KeyQ. KeyA has place 69, KeyC 71.
    for (int i = 0; i < 26; ++i)
        keys.push_back({kLetters[i], keyCodeAfter(K::A, i)});
    static const char* const kFunctions[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                             "F7", "F8", "F9", "F10", "F11", "F12"};
    // F1 to F12 take places 95 to 106, the last of the list.
    for (int i = 0; i < 12; ++i)
        keys.push_back({kFunctions[i], keyCodeAfter(K::F1, i)});
    return keys;
}

// Built on the first call and shared from then on, so platformKeys() and pageKeyNumber() count
// places in the same list.
const std::vector<PageKey>& pageKeyList() {
    static const std::vector<PageKey> list = pageKeys();
    return list;
}

}  // namespace

const KeyTable& platformKeys() {
    // Pairs each place with its code, the reverse step of pageKeyNumber(): "KeyC" becomes 71
    // there, and 71 stands beside the code of C here.
    static const KeyTable table = [] {
        const std::vector<PageKey>& keys = pageKeyList();
        std::vector<std::pair<int, KeyCode>> numbered;
        for (std::size_t i = 0; i < keys.size(); ++i)
            numbered.emplace_back(static_cast<int>(i), keys[i].code);
        // page.js sends the engine's own bits.
        return KeyTable(numbered, {
                                      {kModifierShift, kModifierShift},
                                      {kModifierCtrl, kModifierCtrl},
                                      {kModifierAlt, kModifierAlt},
                                      {kModifierSuper, kModifierSuper},
                                  });
    }();
    return table;
}

// Compares the names one by one, exactly and with case; `code` must be a null-terminated string,
// not null.
int pageKeyNumber(const char* code) {
    const std::vector<PageKey>& keys = pageKeyList();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::strcmp(keys[i].name, code) == 0) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace engine
