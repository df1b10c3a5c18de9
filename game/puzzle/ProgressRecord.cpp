// The progress record's rules: a new record, loading, entering a solution, the tally.
#include "game/puzzle/ProgressRecord.h"

#include <algorithm>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The order of a level's states, from locked to three stars; -1 for characters the game does not
// write.
int rank(char c) {
    if (c == ProgressRecord::kLocked) return 0;
    if (c == ProgressRecord::kOpen) return 1;
    const int stars = ProgressRecord::starsOf(c);
    return stars < 0 ? -1 : 2 + stars;
}

}  // namespace

char ProgressRecord::solvedWith(int stars) {
    return static_cast<char>('0' + std::clamp(stars, 0, kMostStars));
}

int ProgressRecord::starsOf(char c) {
    return c >= '0' && c <= '0' + kMostStars ? c - '0' : -1;
}

std::string ProgressRecord::newRecord(int levelCount) {
    if (levelCount <= 0) return "";
    return kOpen + std::string(static_cast<size_t>(levelCount - 1), kLocked);
}

std::string ProgressRecord::fromLegacyFile(const std::string& text) {
    // Editors that save UTF-8 may start the file with a byte-order mark; it is not a record.
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    size_t start =
        text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.substr(start, end - start);
}

std::string ProgressRecord::loaded(std::string stored, int levelCount) {
    // An empty record, from a missing key or an empty old file, would otherwise lock every level.
    if (stored.empty()) return newRecord(levelCount);
    if (static_cast<int>(stored.size()) < levelCount) {
        stored.resize(static_cast<size_t>(levelCount), kLocked);
    }
    // No level comes before the first, so nothing could ever open it.
    if (levelCount > 0 && stored[0] == kLocked) stored[0] = kOpen;
    return stored;
}

std::string ProgressRecord::merged(const std::string& stored, const std::string& mine) {
    std::string result = mine.size() >= stored.size() ? mine : stored;
    const size_t common = std::min(stored.size(), mine.size());
    for (size_t i = 0; i < common; ++i) {
        result[i] = rank(stored[i]) > rank(mine[i]) ? stored[i] : mine[i];
    }
    return result;
}

ProgressRecord::Change ProgressRecord::enterSolution(std::string& record, int levelCount, int level,
                                                     int stars) {
    Change change;
    if (level < 0 || level >= levelCount || level >= static_cast<int>(record.size())) {
        return change;
    }
    char& result = record[static_cast<size_t>(level)];
    const char earned = solvedWith(stars);
    // A better result replaces a worse one; an equal or worse one leaves it.
    if (result == kOpen || result < earned) {
        change.improved = result != earned;
        result = earned;
    }
    const size_t next = static_cast<size_t>(level) + 1;
    if (level + 1 < levelCount && next < record.size() && record[next] == kLocked) {
        record[next] = kOpen;
        change.unlocked = true;
    }
    return change;
}

ProgressRecord::Tally ProgressRecord::tally(const std::string& record, int levelCount) {
    Tally tally;
    const size_t counted = std::min(record.size(), static_cast<size_t>(std::max(levelCount, 0)));
    for (size_t i = 0; i < counted; ++i) {
        const int stars = starsOf(record[i]);
        if (stars < 0) continue;
        ++tally.withStars[static_cast<size_t>(stars)];
        ++tally.solved;
    }
    return tally;
}
