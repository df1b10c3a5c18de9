// Text from the command line made safe to echo on a terminal.
#include "tools/terminaltext/TerminalText.h"

#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and values
// past U+10FFFF are not), or 0; its code point goes to `code`.
std::size_t sequenceAt(const std::string& text, std::size_t at, unsigned& code) {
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

std::string hexEscape(const char* format, unsigned value) {
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string TerminalText::escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        unsigned code = 0;
        const std::size_t length = sequenceAt(text, at, code);
        if (length == 0) {
            out += hexEscape("\\x%02x", static_cast<unsigned char>(text[at]));
            at += 1;
            continue;
        }
        if (code == '\n') {
            out += "\\n";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code == '\\') {
            out += "\\\\";
        } else if (code < 0x20 || code == 0x7F) {
            out += hexEscape("\\x%02x", code);
        } else if (code >= 0x80 && code <= 0x9F) {
            out += hexEscape("\\u%04x", code);
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}

std::string TerminalText::quoted(const std::string& argument) {
    // Cut after kMostShown characters, never inside one.
    std::size_t end = 0;
    for (std::size_t shown = 0; end < argument.size() && shown < kMostShown; ++shown) {
        unsigned code = 0;
        const std::size_t length = sequenceAt(argument, end, code);
        end += length == 0 ? 1 : length;
    }
    std::string out = "'" + escaped(argument.substr(0, end)) + "'";
    if (end < argument.size()) {
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(argument.size()) + " bytes)";
    }
    return out;
}
