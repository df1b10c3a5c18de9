// The engine's one logging call: a printf-style line to standard output.
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
constexpr int kBufferSize = 16384;
constexpr int kMaxText = kBufferSize - 3;  // room for the line break and the terminator
}  // namespace

void log(const char* format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, kMaxText + 1, format, args);
    va_end(args);
    if (n < 0) n = 0;
    if (n > kMaxText) n = kMaxText;
    buffer[n] = '\n';
    buffer[n + 1] = '\0';
    std::fwrite(buffer, 1, static_cast<size_t>(n + 1), stdout);
    std::fflush(stdout);
}

}  // namespace engine
