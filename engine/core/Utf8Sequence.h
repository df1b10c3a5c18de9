// Strict reading of one UTF-8 sequence: the settings store and the tools' terminal echo agree.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Header only, so the command-line tools use it without linking the engine.
class Utf8Sequence {
public:
    // The length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and
    // values past U+10FFFF are not), or 0; its code point goes to `code`.
    static std::size_t read(const std::string& text, std::size_t at, unsigned& code) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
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
        for (std::size_t i = 1; i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return 0;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
        return length;
    }
};

}  // namespace engine
