// Key numbers and modifier bits looked up both ways.
#include "engine/platform/KeyTable.h"

namespace engine {

// Translates key numbers and modifier bits between the window system and the engine, from tables
// filled here and only read afterwards. A key number is found by hash, while the way back from a
// code has to scan, since several keys may share one.
KeyTable::KeyTable(const std::vector<std::pair<int, KeyCode>>& keys,
                   const std::vector<ModifierBit>& modifiers)
    : modifiers_(modifiers) {
    // A key listed twice takes its later code.
    for (const auto& [key, code] : keys)
        codes_[key] = code;
}

KeyCode KeyTable::code(int platformKey) const {
    auto found = codes_.find(platformKey);
    return found == codes_.end() ? KeyCode::None : found->second;
}

int KeyTable::mainKey(KeyCode code) const {
    if (code == KeyCode::None) return -1;
    int best = -1;
    for (const auto& [key, mapped] : codes_) {
        // The map has no dependable order, so every entry is compared: keys 50 and 20 sharing a
        // code give 20 whichever comes first.
        if (mapped == code && (best < 0 || key < best)) best = key;
    }
    return best;
}

int KeyTable::platformModifiers(int engineModifiers) const {
    int bits = 0;
    for (const ModifierBit& bit : modifiers_) {
        if (engineModifiers & bit.engine) bits |= bit.platform;
    }
    return bits;
}

int KeyTable::engineModifiers(int platformModifiers) const {
    int bits = 0;
    for (const ModifierBit& bit : modifiers_) {
        if (platformModifiers & bit.platform) bits |= bit.engine;
    }
    return bits;
}

}  // namespace engine
