// What every platform's settings store agrees on: which texts are keys, and what a value may hold.
#include "engine/platform/SettingsFile.h"

#include <cstddef>

namespace engine {

namespace {

bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and values
// past U+10FFFF are not), or 0; its code point goes to `code`.
size_t sequenceAt(const std::string& text, size_t at, unsigned& code) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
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
    return wellFormed(key) == key;
}

std::string SettingsFile::wellFormed(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned code = 0;
        const size_t length = sequenceAt(text, at, code);
        if (length == 0 || !isXmlChar(code)) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(text, at, length);
        }
        at += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace engine
