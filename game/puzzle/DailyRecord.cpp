// The daily record's text, its changes and its streaks.
#include "game/puzzle/DailyRecord.h"

#include <sstream>

namespace {

// Turns the stored text into a map from day number to result and back, and reads the streaks off
// that map. parse and solve both merge through joined, which keeps the better stars and a flag
// that either side has, so a weaker or repeated result does not lower a day: 1 star on the day and
// 3 stars later give 3 stars that still count for the streak. start and solveWithHelp only raise
// flags.
DailyRecord::Day joined(const DailyRecord::Day& a, const DailyRecord::Day& b) {
    DailyRecord::Day d;
    d.started = a.started || b.started;
    d.withHelp = a.withHelp || b.withHelp;
    d.stars = a.stars > b.stars ? a.stars : b.stars;
    d.onItsDay = (a.stars >= 0 && a.onItsDay) || (b.stars >= 0 && b.onItsDay);
    return d;
}

}  // namespace

DailyRecord DailyRecord::parse(const std::string& text) {
    DailyRecord record;
    std::istringstream in(text);
    for (std::string entry; in >> entry;) {
        CalendarDate date;
        // Ten characters of date, a colon at index 10 and at least one character of state make 12,
        // so state[0] below exists.
        if (entry.size() < 12 || entry[10] != ':' ||
            !CalendarDate::parse(entry.substr(0, 10), date))
            continue;
        const std::string state = entry.substr(11);
        Day d;
        d.started = true;
        if (state == "s") {
        } else if (state == "h") {
            d.withHelp = true;
        } else if ((state.size() == 1 || state == std::string(1, state[0]) + "l") &&
                   state[0] >= '0' && state[0] <= '3') {
            d.stars = state[0] - '0';
            d.onItsDay = state.size() == 1;
        } else {
            continue;
        }
        Day& slot = record.days_[date.dayNumber()];
        // A date listed twice is merged, not overwritten: ":1" and ":3l" give 3 stars, found on
        // the day.
        slot = joined(slot, d);
    }
    return record;
}

std::string DailyRecord::text() const {
    std::string out;
    for (const auto& [number, d] : days_) {
        if (!d.started && !d.solved()) continue;
        if (!out.empty()) out += ' ';
        out += CalendarDate::fromDayNumber(number).text() + ":";
        // Stars outrank help: a day with both is written by its stars alone.
        if (d.stars >= 0) {
            out += static_cast<char>('0' + d.stars);
            if (!d.onItsDay) out += 'l';
        } else {
            out += d.withHelp ? "h" : "s";
        }
    }
    return out;
}

DailyRecord::Day DailyRecord::day(const CalendarDate& date) const {
    const auto found = days_.find(date.dayNumber());
    return found == days_.end() ? Day{} : found->second;
}

void DailyRecord::start(const CalendarDate& date) {
    days_[date.dayNumber()].started = true;
}

bool DailyRecord::solve(const CalendarDate& date, int stars, const CalendarDate& today) {
    // Kept within 0 to 3 because text() writes a single digit and parse() accepts no other.
    if (stars < 0) stars = 0;
    if (stars > 3) stars = 3;
    Day& d = days_[date.dayNumber()];
    const Day before = d;
    Day now;
    now.started = true;
    now.stars = stars;
    now.onItsDay = date == today;
    d = joined(d, now);
    return d.stars != before.stars || d.onItsDay != before.onItsDay || !before.started;
}

bool DailyRecord::solveWithHelp(const CalendarDate& date) {
    Day& d = days_[date.dayNumber()];
    const bool changed = !d.withHelp;
    d.started = true;
    d.withHelp = true;
    return changed;
}

int DailyRecord::currentStreak(const CalendarDate& today) const {
    int64_t n = today.dayNumber();
    // An open puzzle today does not break the run; counting then starts from yesterday.
    if (!day(today).countsForStreak()) --n;
    int streak = 0;
    for (;; --n) {
        const auto found = days_.find(n);
        if (found == days_.end() || !found->second.countsForStreak()) break;
        ++streak;
    }
    return streak;
}

int DailyRecord::longestStreak() const {
    int longest = 0, run = 0;
    int64_t previous = 0;
    for (const auto& [number, d] : days_) {
        if (!d.countsForStreak()) {
            run = 0;
            continue;
        }
        // A day missing from the map breaks the run through the number test: days 5, 6, 8 give
        // runs of 1, 2, 1.
        run = (run > 0 && number == previous + 1) ? run + 1 : 1;
        previous = number;
        if (run > longest) longest = run;
    }
    return longest;
}
