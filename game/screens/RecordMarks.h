// What the level list reads from one character of a progress record: locked, solved, star picture.
#pragma once

// A progress record has one character per level: "-" locked, "=" open and unsolved, "0" to "3"
// solved with that many stars at best.
namespace RecordMarks {

constexpr char kLocked = '-';

constexpr bool isLocked(char mark) {
    return mark == kLocked;
}

constexpr bool isSolved(char mark) {
    return mark >= '0' && mark <= '3';
}

// The star picture (a file name under "images/") of a solved level: by stars in Challenge Mode,
// one full-stars picture for any solution in Relax Mode; nullptr for a level not solved.
constexpr const char* starImageFor(char mark, bool challengeMode) {
    if (!isSolved(mark)) return nullptr;
    if (!challengeMode) return "star19.png";
    switch (mark) {
        case '3':
            return "star19.png";
        case '2':
            return "star_22.png";
        case '1':
            return "star_12.png";
        default:
            return "star_0.png";
    }
}

}  // namespace RecordMarks
