// The engine's logging calls: problems as printf-style lines to standard error, measurements a
// run asked for to standard output, start-up details to standard error when asked for.
#pragma once

namespace engine {

// A problem (a file that cannot be read, a font that cannot be used): formats into a 16 KiB
// buffer (longer output is cut at 16381 characters), appends a line break, writes the line to
// standard error and flushes it, so lines survive a crash that follows. In a page, standard
// error is the browser console's warnings.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What a run was asked to measure (the frame log, the statistics line): the same line to
// standard output, where the benchmarks read it apart from any problem.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same line to standard error, and only while TOBIRANDO_DEBUG is set (to anything but empty
// or "0"): what a normal start found (the OpenGL support) is no news to a player.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
