// GLFW's key numbers and modifier bits with the engine's codes.
#include "engine/platform/PlatformKeys.h"

// Only GLFW's numbers are wanted here, none of its GL.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine {

namespace {

// Pairs GLFW's key numbers with the engine's key codes and hands them, with the modifier bits, to
// one shared table. The named keys are listed one by one, and loops then append the runs that GLFW
// numbers consecutively. Several GLFW keys may share one engine code, as left and right Shift do,
// so a code alone does not tell which key was pressed. Keys without an engine counterpart are
// paired with None.
std::vector<std::pair<int, KeyCode>> glfwKeys() {
    using K = KeyCode;
    std::vector<std::pair<int, KeyCode>> t = {
        {GLFW_KEY_UNKNOWN, K::None},
        {GLFW_KEY_SPACE, K::Space},
        {GLFW_KEY_APOSTROPHE, K::Apostrophe},
        {GLFW_KEY_COMMA, K::Comma},
        {GLFW_KEY_MINUS, K::Minus},
        {GLFW_KEY_PERIOD, K::Period},
        {GLFW_KEY_SLASH, K::Slash},
        {GLFW_KEY_SEMICOLON, K::Semicolon},
        {GLFW_KEY_EQUAL, K::Equal},
        {GLFW_KEY_LEFT_BRACKET, K::LeftBracket},
        {GLFW_KEY_BACKSLASH, K::Backslash},
        {GLFW_KEY_RIGHT_BRACKET, K::RightBracket},
        {GLFW_KEY_GRAVE_ACCENT, K::Grave},
        {GLFW_KEY_WORLD_1, K::Grave},
        {GLFW_KEY_WORLD_2, K::None},
        {GLFW_KEY_ESCAPE, K::Escape},
        {GLFW_KEY_ENTER, K::Enter},
        {GLFW_KEY_TAB, K::Tab},
        {GLFW_KEY_BACKSPACE, K::Backspace},
        {GLFW_KEY_INSERT, K::Insert},
        {GLFW_KEY_DELETE, K::Delete},
        {GLFW_KEY_RIGHT, K::RightArrow},
        {GLFW_KEY_LEFT, K::LeftArrow},
        {GLFW_KEY_DOWN, K::DownArrow},
        {GLFW_KEY_UP, K::UpArrow},
        {GLFW_KEY_PAGE_UP, K::PageUp},
        {GLFW_KEY_PAGE_DOWN, K::PageDown},
        {GLFW_KEY_HOME, K::Home},
        {GLFW_KEY_END, K::End},
        {GLFW_KEY_CAPS_LOCK, K::CapsLock},
        {GLFW_KEY_SCROLL_LOCK, K::ScrollLock},
        {GLFW_KEY_NUM_LOCK, K::NumLock},
        {GLFW_KEY_PRINT_SCREEN, K::Print},
        {GLFW_KEY_PAUSE, K::Pause},
        {GLFW_KEY_KP_DECIMAL, K::Period},
        {GLFW_KEY_KP_DIVIDE, K::KeypadDivide},
        {GLFW_KEY_KP_MULTIPLY, K::KeypadMultiply},
        {GLFW_KEY_KP_SUBTRACT, K::KeypadMinus},
        {GLFW_KEY_KP_ADD, K::KeypadPlus},
        {GLFW_KEY_KP_ENTER, K::Enter},
        {GLFW_KEY_KP_EQUAL, K::Equal},
        {GLFW_KEY_LEFT_SHIFT, K::Shift},
        {GLFW_KEY_LEFT_CONTROL, K::Ctrl},
        {GLFW_KEY_LEFT_ALT, K::Alt},
        {GLFW_KEY_LEFT_SUPER, K::Super},
        {GLFW_KEY_RIGHT_SHIFT, K::Shift},
        {GLFW_KEY_RIGHT_CONTROL, K::Ctrl},
        {GLFW_KEY_RIGHT_ALT, K::Alt},
        {GLFW_KEY_RIGHT_SUPER, K::Super},
        {GLFW_KEY_MENU, K::None},
    };
    for (int i = 0; i <= 9; ++i) {
        // Top-row and keypad digits give the same code: with i = 7, GLFW_KEY_7 and GLFW_KEY_KP_7
        // both become the code for 7.
        t.emplace_back(GLFW_KEY_0 + i, keyCodeAfter(K::Digit0, i));
        t.emplace_back(GLFW_KEY_KP_0 + i, keyCodeAfter(K::Digit0, i));
    }
    // GLFW numbers its letters as ASCII capitals, 65 to 90, so i = 25 reaches Z.
    for (int i = 0; i < 26; ++i)
        t.emplace_back(GLFW_KEY_A + i, keyCodeAfter(K::A, i));
    // Stops at F12 (i = 11); the next loop starts at F13, so moving one bound means moving the
    // other, or a key is paired twice or left out.
    for (int i = 0; i < 12; ++i)
        t.emplace_back(GLFW_KEY_F1 + i, keyCodeAfter(K::F1, i));
    for (int key = GLFW_KEY_F13; key <= GLFW_KEY_F25; ++key)
        t.emplace_back(key, K::None);
    return t;
}

}  // namespace

// The table is built on the first call, and later calls return the same object, so the reference
// stays good until the program exits. Mind the order within the pairs: keys put GLFW's number
// first, modifiers put the engine's bit first.
const KeyTable& platformKeys() {
    // Caps Lock and Num Lock are not modifiers here (a locked Shift does not make Shift+arrow).
    static const KeyTable table(glfwKeys(), {
                                                {kModifierShift, GLFW_MOD_SHIFT},
                                                {kModifierCtrl, GLFW_MOD_CONTROL},
                                                {kModifierAlt, GLFW_MOD_ALT},
                                                {kModifierSuper, GLFW_MOD_SUPER},
                                            });
    return table;
}

}  // namespace engine
