// What every platform's settings store agrees on: which texts are keys, and what a value may hold.
#include "engine/platform/SettingsFile.h"

#include <cstddef>

#include "engine/core/Utf8Sequence.h"

namespace engine {

namespace {

// Decides which texts may be keys and repairs text so that XML can hold it. wellFormed walks the
// text one UTF-8 sequence at a time, and isKey accepts only a name that comes out of it unchanged.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isXmlChar(unsigned code) {
    return code == 0x9 || code == 0xA || code == 0xD ||
           (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
}

}  // namespace

bool SettingsFile::isKey(const std::string& key) {
    if (key.empty() || !isNameStart(static_cast<unsigned char>(key[0]))) return false;
    for (unsigned char c : key) {
        if (!isNameChar(c)) return false;
    }
    // isNameStart lets every byte from 0x80 up through, so broken UTF-8 is caught only here.
    return wellFormed(key) == key;
}

std::string SettingsFile::wellFormed(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned code = 0;
        const size_t length = Utf8Sequence::read(text, at, code);
        if (length == 0 || !isXmlChar(code)) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(text, at, length);
        }
        // A length of 0 still moves on by one byte, or the loop would never end.
        at += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace engine
