// The engine's one logging call: a printf-style line to standard output.
#pragma once

namespace engine {

// Formats into a 16 KiB buffer (longer output is cut at 16381 characters), appends a line break,
// writes the line to standard output and flushes it, so lines survive a crash that follows.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
