// A window system's key numbers and modifier bits, each with the engine's code for it.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/KeyCode.h"

namespace engine {

// Built once per platform (platformKeys) from the window system's list; keys it does not list
// have no engine code (KeyCode::None) and still arrive as keys.
class KeyTable {
public:
    // One engine modifier bit with the window system's bit for it.
    struct ModifierBit {
        int engine;
        int platform;
    };

    KeyTable(const std::vector<std::pair<int, KeyCode>>& keys,
             const std::vector<ModifierBit>& modifiers);

    // Engine key code for a window-system key number; None for keys the engine does not know.
    KeyCode code(int platformKey) const;
    // The window-system key number of a code's main key; -1 for None. Several keys share a code;
    // the lowest key number is the main key (the digit row before the keypad, left Shift before
    // right), so the answer does not depend on the table's order.
    int mainKey(KeyCode code) const;
    // KeyModifier bits as the window system's modifier bits, and back; bits without a pair (a
    // locked Caps Lock) are no modifier.
    int platformModifiers(int engineModifiers) const;
    int engineModifiers(int platformModifiers) const;

private:
    std::unordered_map<int, KeyCode> codes_;
    std::vector<ModifierBit> modifiers_;
};

}  // namespace engine
