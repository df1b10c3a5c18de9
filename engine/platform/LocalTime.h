// The local calendar date and time of day, as the system clock and time zone give them.
#pragma once

namespace engine {

// A broken-down local time. Calendar values are the ordinary ones: month 1 to 12, day 1 to 31.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The present moment in the user's time zone; on the desktop the environment variable
    // TOBIRANDO_TODAY=YYYY-MM-DD puts another calendar day in its place.
    static LocalTime now();
    // The present moment as whole seconds since 1970 (UTC), the count file times are kept in.
    static long long secondsSinceEpoch();
};

}  // namespace engine
