// Civil-date arithmetic in the proleptic Gregorian calendar.
#include "game/puzzle/CalendarDate.h"

#include <cstdio>

namespace {

// Converts dates to day numbers and back, and checks and reads date texts. dayNumber() and
// fromDayNumber() are inverses that count years from 1 March; weekday(), plusDays() and the <
// operator build on them. parse() accepts only what valid() accepts, which in turn rests on
// daysInMonth().
int64_t floorDiv(int64_t a, int64_t b) {
    // Plain division rounds towards zero; this rounds down for positive b, so year -1 falls in era
    // -1 and yearOfEra stays 0 to 399.
    return (a >= 0 ? a : a - (b - 1)) / b;
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

// Days from and to a date by eras of 400 years, each 146,097 days long.
int64_t CalendarDate::dayNumber() const {
    // January and February belong to the previous year, which puts the leap day at the year's end,
    // where it shifts no month start.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t m = month > 2 ? month - 3 : month + 9;
    // Gives the month starts 0, 31, 61, 92, 122 and so on from March.
    const int64_t dayOfYear = (153 * m + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Day 0 of the eras is 0000-03-01, which is 719468 days before 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::fromDayNumber(int64_t days) {
    days += 719468;
    const int64_t era = floorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the era's last day:
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t m = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
    date.month = static_cast<int>(m < 10 ? m + 3 : m - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int CalendarDate::weekday() const {
    // 1970-01-01 was a Thursday.
    const int64_t w = (dayNumber() + 3) % 7;
    // The remainder is negative before 1969-12-29: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int CalendarDate::daysInMonth(int year, int month) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 also makes valid() refuse the month, since no day from 1 up fits.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeap(year) ? 29 : kLengths[month - 1];
}

bool CalendarDate::valid() const {
    return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

std::string CalendarDate::text() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

bool CalendarDate::parse(const std::string& text, CalendarDate& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < lengths[f]; ++i) {
            const char c = text[starts[f] + i];
            if (c < '0' || c > '9') return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    CalendarDate date{fields[0], fields[1], fields[2]};
    // Digits alone are not enough: "2023-02-29" gets this far and fails here, leaving `out`
    // unchanged.
    if (!date.valid()) return false;
    out = date;
    return true;
}
