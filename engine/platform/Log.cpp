// The engine's logging calls: problems to standard error, measurements to standard output,
// start-up details to standard error when asked for.
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr int kBufferSize = 16384;
constexpr int kMaxText = kBufferSize - 3;  // room for the line break and the terminator

void writeLine(std::FILE* stream, const char* format, va_list args) {
    char buffer[kBufferSize];
    int n = std::vsnprintf(buffer, kMaxText + 1, format, args);
    if (n < 0) n = 0;
    if (n > kMaxText) n = kMaxText;
    buffer[n] = '\n';
    buffer[n + 1] = '\0';
    std::fwrite(buffer, 1, static_cast<size_t>(n + 1), stream);
    std::fflush(stream);
}

bool debugWanted() {
    const char* value = std::getenv("TOBIRANDO_DEBUG");
    return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(stderr, format, args);
    va_end(args);
}

void trace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(stdout, format, args);
    va_end(args);
}

void debugLog(const char* format, ...) {
    if (!debugWanted()) return;
    va_list args;
    va_start(args, format);
    writeLine(stderr, format, args);
    va_end(args);
}

}  // namespace engine
