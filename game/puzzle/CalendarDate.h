// A day of the Gregorian calendar, counted and named without the C library's time functions.
#pragma once

#include <cstdint>
#include <string>

// The local date itself comes from the platform; everything done with it is plain arithmetic,
// the same on every platform.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    // Days since 1970-01-01 (negative before it).
    int64_t dayNumber() const;
    static CalendarDate fromDayNumber(int64_t days);
    // 0 for Monday up to 6 for Sunday.
    int weekday() const;
    static int daysInMonth(int year, int month);
    bool valid() const;

    // "YYYY-MM-DD".
    std::string text() const;
    // Reads "YYYY-MM-DD" exactly; false for anything else or a day that does not exist.
    [[nodiscard]] static bool parse(const std::string& text, CalendarDate& out);

    CalendarDate plusDays(int64_t days) const { return fromDayNumber(dayNumber() + days); }

    friend bool operator==(const CalendarDate& a, const CalendarDate& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    friend bool operator!=(const CalendarDate& a, const CalendarDate& b) { return !(a == b); }
    friend bool operator<(const CalendarDate& a, const CalendarDate& b) {
        return a.dayNumber() < b.dayNumber();
    }
};
