// What a key, a typed character or a gamepad button asks of the screens, whatever its source.
#include "game/screens/KeyCommand.h"

#include "engine/base/EventKeyboard.h"

using engine::KeyCode;

namespace {

constexpr int kDesktopModifiers =
    engine::kModifierCtrl | engine::kModifierAlt | engine::kModifierSuper;

// The number of a letter's key: the letters have no names of their own among the key codes.
constexpr int letter(char c) {
    return static_cast<int>(KeyCode::A) + (c - 'a');
}

bool repeats(KeyCommand command) {
    return command == KeyCommand::Up || command == KeyCommand::Down ||
           command == KeyCommand::Left || command == KeyCommand::Right;
}

// An arrow: a move of the cursor or the focus, or with Shift a push.
KeyCommand arrowCommand(KeyCode key, bool shift) {
    switch (key) {
        case KeyCode::UpArrow:
            return shift ? KeyCommand::PushUp : KeyCommand::Up;
        case KeyCode::DownArrow:
            return shift ? KeyCommand::PushDown : KeyCommand::Down;
        case KeyCode::LeftArrow:
            return shift ? KeyCommand::PushLeft : KeyCommand::Left;
        case KeyCode::RightArrow:
            return shift ? KeyCommand::PushRight : KeyCommand::Right;
        default:
            return KeyCommand::None;
    }
}

KeyCommand plainCommand(KeyCode key, bool shift) {
    if (const KeyCommand arrow = arrowCommand(key, shift); arrow != KeyCommand::None) return arrow;
    switch (key) {
        case KeyCode::Escape:
        case KeyCode::Backspace:
            return KeyCommand::Back;
        case KeyCode::F1:
            return KeyCommand::Help;
        case KeyCode::Enter:
        case KeyCode::Space:
            return KeyCommand::Activate;
        case KeyCode::PageDown:
        case KeyCode::GamepadRightShoulder:
            return KeyCommand::Next;
        case KeyCode::PageUp:
        case KeyCode::GamepadLeftShoulder:
            return KeyCommand::Previous;
        case KeyCode::Home:
            return KeyCommand::First;
        case KeyCode::End:
            return KeyCommand::Last;
        case KeyCode::GamepadX:
            return KeyCommand::Hint;
        case KeyCode::GamepadY:
            return KeyCommand::Undo;
        case KeyCode::F2:
        case KeyCode::GamepadStart:
            return KeyCommand::Settings;
        default:
            break;
    }
    // Letters. h j k l move as the arrows do (as in vi); a capital H, with Shift, is the hint,
    // so a player moving left never spends one by accident.
    switch (static_cast<int>(key)) {
        case letter('h'):
            return shift ? KeyCommand::Hint : KeyCommand::Left;
        case letter('j'):
            return shift ? KeyCommand::None : KeyCommand::Down;
        case letter('k'):
            return shift ? KeyCommand::None : KeyCommand::Up;
        case letter('l'):
            return shift ? KeyCommand::None : KeyCommand::Right;
        case letter('z'):
        case letter('u'):
            return KeyCommand::Undo;
        // Beside U, and the plain key of Ctrl+Y.
        case letter('y'):
            return KeyCommand::Redo;
        case letter('r'):
            return KeyCommand::Restart;
        case letter('n'):
            return KeyCommand::Next;
        case letter('p'):
            return KeyCommand::Previous;
        case letter('s'):
            return KeyCommand::Settings;
        default:
            return KeyCommand::None;
    }
}

}  // namespace

KeyCommand keyCommandOf(KeyCode key, int modifiers, bool repeat) {
    KeyCommand command = KeyCommand::None;
    if ((modifiers & kDesktopModifiers) == 0) {
        command = plainCommand(key, (modifiers & engine::kModifierShift) != 0);
    } else if (modifiers == engine::kModifierCtrl && key == KeyCode::Z) {
        command = KeyCommand::Undo;
    } else if ((modifiers == engine::kModifierCtrl && static_cast<int>(key) == letter('y')) ||
               (modifiers == (engine::kModifierCtrl | engine::kModifierShift) &&
                key == KeyCode::Z)) {
        command = KeyCommand::Redo;
    } else if (modifiers == engine::kModifierCtrl && static_cast<int>(key) == letter('c')) {
        command = KeyCommand::Copy;
    } else if (modifiers == engine::kModifierCtrl && static_cast<int>(key) == letter('v')) {
        command = KeyCommand::Paste;
    }
    if (repeat && !repeats(command)) return KeyCommand::None;
    return command;
}

KeyCommand keyCommandOf(KeyCode key, const engine::Event* event) {
    const auto* stroke = dynamic_cast<const engine::EventKeyboard*>(event);
    if (!stroke) return keyCommandOf(key, 0, false);
    return keyCommandOf(key, stroke->modifiers(), stroke->isRepeat());
}

KeyCommand characterCommandOf(char32_t character) {
    // The full-width one is what the key types while a Japanese input method is on.
    return character == U'?' || character == U'\uFF1F' ? KeyCommand::Help : KeyCommand::None;
}
