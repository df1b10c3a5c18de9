// Text from the command line made safe to echo on a terminal.
#pragma once

#include <cstddef>
#include <string>

// A tool that names a bad argument in its message echoes what the caller typed, and that may be
// anything: escape sequences that recolour or clear the terminal, bytes that are no UTF-8, or a
// layout 100 KB long pasted by mistake. These give the text as one readable line instead.
class TerminalText {
public:
    // Characters shown of a quoted argument before it is cut.
    static constexpr std::size_t kMostShown = 64;

    // The text with every control character (C0, DEL and C1) and every byte that is not part of
    // well-formed UTF-8 written as an escape: \n, \t, \r, \\ for a backslash, \xHH otherwise
    // (\u0085 style for C1 characters). Printable characters, in any script, stay.
    static std::string escaped(const std::string& text);

    // The argument escaped and in single quotes; one longer than kMostShown characters is cut
    // there and followed by how long it was: 'ooooo...' (120000 bytes).
    static std::string quoted(const std::string& argument);
};
