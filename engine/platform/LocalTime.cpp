// The local calendar date and time of day, as the system clock and time zone give them.
#include "engine/platform/LocalTime.h"

#include <cstdio>
#include <cstdlib>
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
    // TOBIRANDO_TODAY=YYYY-MM-DD: another calendar day, for trying a day's daily puzzle and for
    // the journeys that play on a chosen day; the time of day stays the clock's.
    if (const char* today = std::getenv("TOBIRANDO_TODAY")) {
        int year = 0, month = 0, day = 0;
        char rest = 0;
        if (std::sscanf(today, "%4d-%2d-%2d%c", &year, &month, &day, &rest) == 3 && year >= 1 &&
            month >= 1 && month <= 12 && day >= 1 && day <= 31) {
            result.year = year;
            result.month = month;
            result.day = day;
        }
    }
    return result;
}

long long LocalTime::secondsSinceEpoch() {
    return static_cast<long long>(std::time(nullptr));
}

}  // namespace engine
