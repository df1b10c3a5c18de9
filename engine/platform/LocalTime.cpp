// The local calendar date and time of day, as the system clock and time zone give them.
#include "engine/platform/LocalTime.h"

#include <ctime>

namespace engine {

LocalTime LocalTime::now() {
    std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    LocalTime result;
    if (!::localtime_r(&seconds, &parts)) return result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    return result;
}

long long LocalTime::secondsSinceEpoch() {
    return static_cast<long long>(std::time(nullptr));
}

}  // namespace engine
