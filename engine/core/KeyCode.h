// The engine's key codes: what keyboard events carry, whatever the window system calls the key.
#pragma once

namespace engine {

// The numbers are the engine's own and stable (Backspace is 7); both keys of a pair (left and
// right Shift, a digit and its keypad twin) share one code.
enum class KeyCode : int {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    Escape = 6,
    Backspace = 7,
    Tab = 8,
    CapsLock = 11,
    Shift = 12,
    Ctrl = 13,
    Alt = 14,
    Super = 16,
    Insert = 17,
    Delete = 20,
    End = 21,
    LeftArrow = 23,
    RightArrow = 24,
    UpArrow = 25,
    DownArrow = 26,
    NumLock = 27,
    KeypadPlus = 28,
    KeypadMinus = 29,
    KeypadMultiply = 30,
    KeypadDivide = 31,
    Enter = 32,
    Home = 33,
    PageUp = 35,
    PageDown = 41,
    F1 = 44,  // F1 to F12 are consecutive
    F2 = 45,
    F12 = 55,
    Space = 56,
    Apostrophe = 64,
    Comma = 69,
    Minus = 70,
    Period = 71,
    Slash = 72,
    Digit0 = 73,  // 0 to 9 are consecutive
    Digit9 = 82,
    Semicolon = 84,
    Equal = 86,
    LeftBracket = 116,
    Backslash = 117,
    RightBracket = 118,
    Grave = 120,
    A = 121,  // A to Z are consecutive
    Z = 146,
    // Gamepad buttons that stand for no key of the keyboard (the d-pad and the left stick come
    // as the arrows, A as Enter, B as Escape, Back as F1).
    GamepadX = 200,
    GamepadY = 201,
    GamepadLeftShoulder = 202,
    GamepadRightShoulder = 203,
    GamepadStart = 204,
};

// Modifier keys held with a key, as bits of one int.
enum KeyModifier : int {
    kModifierShift = 1,
    kModifierCtrl = 2,
    kModifierAlt = 4,
    kModifierSuper = 8,
};

// The code `offset` places after `first`, for the consecutive runs above.
constexpr KeyCode keyCodeAfter(KeyCode first, int offset) {
    return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

}  // namespace engine
