// Text from the command line made safe to echo on a terminal.
#include "tools/terminaltext/TerminalText.h"

#include <cstdio>

#include "engine/core/Utf8Sequence.h"

namespace {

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
        const std::size_t length = engine::Utf8Sequence::read(text, at, code);
        // Stepping a single byte lets reading resume right after a bad one: byte FF followed by A
        // gives \xffA.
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
            // Doubling keeps a typed backslash and n, shown as \\n, distinct from a real newline,
            // shown as \n.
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
    // A malformed byte counts as one character, matching how escaped() steps. The limit applies
    // before escaping, so the output can be longer.
    for (std::size_t shown = 0; end < argument.size() && shown < kMostShown; ++shown) {
        unsigned code = 0;
        const std::size_t length = engine::Utf8Sequence::read(argument, end, code);
        end += length == 0 ? 1 : length;
    }
    // Cutting before escaping means no escape sequence is split.
    std::string out = "'" + escaped(argument.substr(0, end)) + "'";
    if (end < argument.size()) {
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(argument.size()) + " bytes)";
    }
    return out;
}
