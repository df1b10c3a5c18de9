// The key table every screen reads: which key, with which modifiers, asks for what, and which
// commands a held key repeats.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KeyCode.h"
#include "game/screens/KeyCommand.h"

namespace {

using engine::KeyCode;

// Works for the lowercase letters a to z only: the offset from 'a' is applied to the code of the A
// key, so 'k' gives 10 and the tenth key after A.
KeyCode letter(char c) {
    return engine::keyCodeAfter(KeyCode::A, c - 'a');
}

// Short names for the modifier bits, so that a row of the table can join them with |, as kCtrl |
// kShift does.
constexpr int kShift = engine::kModifierShift;
constexpr int kCtrl = engine::kModifierCtrl;
constexpr int kAlt = engine::kModifierAlt;
constexpr int kSuper = engine::kModifierSuper;

// Passes false as the third argument throughout, which stands for a fresh press. The held key has
// a test of its own below, since the same key may then answer None.
TEST(KeyCommands, EachKeyAsksForItsCommand) {
    struct Case {
        KeyCode key;
        int modifiers;
        KeyCommand command;
    };
    // Modifiers are part of the question, and an extra one is not simply ignored. Z alone, with
    // Shift or with Ctrl undoes, but with both it redoes; Y redoes alone or with Ctrl, but does
    // nothing with both. Shift turns an arrow from a move into a push, yet Shift with J gives None
    // although J alone moves down. A change to how modifiers are matched therefore needs the rows
    // that expect None as much as the others.
    const Case cases[] = {
        {KeyCode::Escape, 0, KeyCommand::Back},
        {KeyCode::Backspace, 0, KeyCommand::Back},
        {KeyCode::Backspace, kShift, KeyCommand::Back},
        {KeyCode::F1, 0, KeyCommand::Help},
        {KeyCode::UpArrow, 0, KeyCommand::Up},
        {KeyCode::DownArrow, 0, KeyCommand::Down},
        {KeyCode::LeftArrow, 0, KeyCommand::Left},
        {KeyCode::RightArrow, 0, KeyCommand::Right},
        {letter('k'), 0, KeyCommand::Up},
        {letter('j'), 0, KeyCommand::Down},
        {letter('h'), 0, KeyCommand::Left},
        {letter('l'), 0, KeyCommand::Right},
        {KeyCode::UpArrow, kShift, KeyCommand::PushUp},
        {KeyCode::DownArrow, kShift, KeyCommand::PushDown},
        {KeyCode::LeftArrow, kShift, KeyCommand::PushLeft},
        {KeyCode::RightArrow, kShift, KeyCommand::PushRight},
        {KeyCode::Enter, 0, KeyCommand::Activate},
        {KeyCode::Space, 0, KeyCommand::Activate},
        {letter('z'), 0, KeyCommand::Undo},
        {letter('u'), 0, KeyCommand::Undo},
        {letter('z'), kCtrl, KeyCommand::Undo},
        {letter('z'), kShift, KeyCommand::Undo},
        {letter('y'), 0, KeyCommand::Redo},
        {letter('y'), kCtrl, KeyCommand::Redo},
        {letter('z'), kCtrl | kShift, KeyCommand::Redo},
        {letter('r'), 0, KeyCommand::Restart},
        // A capital H is the hint; a plain h moves left, so no hint is spent by accident.
        {letter('h'), kShift, KeyCommand::Hint},
        {letter('n'), 0, KeyCommand::Next},
        {KeyCode::PageDown, 0, KeyCommand::Next},
        {letter('p'), 0, KeyCommand::Previous},
        {KeyCode::PageUp, 0, KeyCommand::Previous},
        {KeyCode::Home, 0, KeyCommand::First},
        {KeyCode::End, 0, KeyCommand::Last},
        {letter('s'), 0, KeyCommand::Settings},
        {KeyCode::F2, 0, KeyCommand::Settings},
        {letter('c'), kCtrl, KeyCommand::Copy},
        {letter('v'), kCtrl, KeyCommand::Paste},
        {letter('c'), 0, KeyCommand::None},
        {letter('v'), kCtrl | kShift, KeyCommand::None},
        // The gamepad's own buttons (its d-pad, A, B and Back come as arrows, Enter, Escape, F1).
        {KeyCode::GamepadX, 0, KeyCommand::Hint},
        {KeyCode::GamepadY, 0, KeyCommand::Undo},
        {KeyCode::GamepadLeftShoulder, 0, KeyCommand::Previous},
        {KeyCode::GamepadRightShoulder, 0, KeyCommand::Next},
        {KeyCode::GamepadStart, 0, KeyCommand::Settings},
        // Keys that mean nothing, and the desktop's shortcuts.
        {letter('j'), kShift, KeyCommand::None},
        {letter('q'), 0, KeyCommand::None},
        {KeyCode::Tab, 0, KeyCommand::None},
        {KeyCode::F12, 0, KeyCommand::None},
        {KeyCode::None, 0, KeyCommand::None},
        {KeyCode::Enter, kAlt, KeyCommand::None},
        {letter('r'), kCtrl, KeyCommand::None},
        {letter('y'), kCtrl | kShift, KeyCommand::None},
        {letter('y'), kAlt, KeyCommand::None},
        {KeyCode::Escape, kSuper, KeyCommand::None},
        {KeyCode::RightArrow, kCtrl, KeyCommand::None},
    };
    for (const Case& c : cases) {
        // The table has many rows and one shared expectation, so the trace names the row that
        // failed. Both values are printed as numbers: the key code and the joined modifier bits.
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)) + " with " +
                     std::to_string(c.modifiers));
        EXPECT_EQ(keyCommandOf(c.key, c.modifiers, false), c.command);
    }
}

// Passes true as the third argument, for a key that is still held. Commands that a fresh press
// would give must come back as None here, except for plain moves, so a caller can act on the
// result without checking for repeats itself.
TEST(KeyCommands, OnlyMovesRepeatWhileAKeyIsHeld) {
    struct Case {
        KeyCode key;
        int modifiers;
        KeyCommand repeated;
    };
    // The same arrow stands in two rows: without modifiers it goes on moving right, with Shift it
    // gives None. The repeat rule thus depends on the command found and not on the key alone. The
    // letter j shows that the letters for moving repeat as the arrows do.
    const Case cases[] = {
        {KeyCode::RightArrow, 0, KeyCommand::Right},     {letter('j'), 0, KeyCommand::Down},
        {KeyCode::RightArrow, kShift, KeyCommand::None},  // one push per press
        {KeyCode::Escape, 0, KeyCommand::None},           // back one screen, not all the way
        {KeyCode::Enter, 0, KeyCommand::None},           {letter('n'), 0, KeyCommand::None},
        {KeyCode::PageDown, 0, KeyCommand::None},        {letter('z'), 0, KeyCommand::None},
        {letter('y'), kCtrl, KeyCommand::None},          {KeyCode::F1, 0, KeyCommand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(keyCommandOf(c.key, c.modifiers, true), c.repeated);
    }
}

// The question mark sits on different keys in different keyboard layouts, so it is recognised by
// the character typed and not by key code and modifiers. This lookup stands beside the key table
// and takes no modifiers.
TEST(KeyCommands, AQuestionMarkTypedAsksForHelpWhateverKeysTypedIt) {
    EXPECT_EQ(characterCommandOf(U'?'), KeyCommand::Help);
    EXPECT_EQ(characterCommandOf(U'\uFF1F'), KeyCommand::Help);  // with a Japanese input method
    // The slash shares a key with the question mark on some layouts; only the character that was
    // really typed may count.
    EXPECT_EQ(characterCommandOf(U'/'), KeyCommand::None);
    // The letter h already means Left in the key table, so its character must ask for nothing, or
    // one press could give two commands.
    EXPECT_EQ(characterCommandOf(U'h'), KeyCommand::None);
}

}  // namespace
