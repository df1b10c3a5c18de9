// What a key, a typed character or a gamepad button asks of the screens, whatever its source.
#pragma once

#include "engine/core/KeyCode.h"

namespace engine {
class Event;
}

// The screens' keys in one table, so every screen reads a key alike and the help lists what the
// table holds. Menus take the arrows, Tab, Enter and Space through their own focus
// (engine::MenuFocus) before a screen sees them.
//
//   Back       Escape, Backspace (and the gamepad's B, which comes as Escape)
//   Help       F1, "?" typed, full width too (and the gamepad's Back, which comes as F1)
//   Up ...     the arrows, h j k l (and the d-pad and left stick, which come as arrows);
//              held down they repeat
//   Push ...   Shift with an arrow: push the piece under the board's cursor at once
//   Activate   Enter, Space (and A): open the focused level, grab or let go of a piece
//   Undo       Z, U, Ctrl+Z, the gamepad's Y
//   Redo       Y, Ctrl+Y, Ctrl+Shift+Z: the move undone last, made again
//   Restart    R
//   Hint       Shift+H (a plain h moves the cursor left), the gamepad's X
//   Next       N, Page Down, the right shoulder: the next level, or the next page of levels
//   Previous   P, Page Up, the left shoulder
//   First/Last Home, End: the first and last page of levels
//   Settings   S, F2, the gamepad's Start
//   Copy       Ctrl+C: the board's code to the clipboard
//   Paste      Ctrl+V: play the code on the clipboard (on a menu screen)
//
// Only the moves repeat while a key is held: a held Escape goes back one screen, not all the
// way, and a held N does not run through the levels. With Ctrl, Alt or Super held a key means
// nothing to the game (those are the desktop's), but for Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+C
// and Ctrl+V.
enum class KeyCommand {
    None,
    Back,
    Help,
    Up,
    Down,
    Left,
    Right,
    PushUp,
    PushDown,
    PushLeft,
    PushRight,
    Activate,
    Undo,
    Redo,
    Restart,
    Hint,
    Next,
    Previous,
    First,
    Last,
    Settings,
    Copy,
    Paste,
};

// The command of a key pressed (or repeated) with the KeyModifier bits held.
KeyCommand keyCommandOf(engine::KeyCode key, int modifiers, bool repeat);
// The same for a key press as a layer's keyPressed receives it (the event is the key's).
KeyCommand keyCommandOf(engine::KeyCode key, const engine::Event* event);
// The command of a character typed: "?" asks for help, whichever keys the layout types it with.
KeyCommand characterCommandOf(char32_t character);
