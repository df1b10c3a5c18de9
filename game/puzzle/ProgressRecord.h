// The progress record of one pack in one mode: its characters and the rules that change it.
#pragma once

#include <array>
#include <string>

// A record is a text with one character per level of a pack, in level-table order: kLocked, kOpen,
// or the digit of the best number of stars a solution has earned ('0' to '3'). It is kept as the
// text the settings store holds, so these operations work on that text and never store it.
//
// Only the first `levelCount` characters count. A stored record may be longer (it stays whole)
// and, when the file was edited by hand, may hold other characters; those are kept as they are,
// unless merging (below) meets a state of the game for their level.
class ProgressRecord {
public:
    // The level cannot be opened.
    static constexpr char kLocked = '-';
    // Open, not solved yet.
    static constexpr char kOpen = '=';
    static constexpr int kMostStars = 3;

    // The character of a level solved with `stars`, clamped to 0 to kMostStars.
    static char solvedWith(int stars);
    // The stars of a solved level's character; -1 for any other character.
    static int starsOf(char c);

    // Only the first level open: kOpen, then levelCount - 1 kLocked; "" for no levels.
    static std::string newRecord(int levelCount);

    // The record of the first word of the old progress file "record.txt": leading white space is
    // skipped and the word ends at the next white space. A UTF-8 byte-order mark that an editor
    // put at the start is not part of it.
    static std::string fromLegacyFile(const std::string& text);

    // A record as read from the store, made ready for play: an empty one becomes new, a short one
    // is filled up with kLocked to `levelCount`, a long one stays whole. A locked first level is
    // opened: no solution could ever open it, so the record could not be played out of. Nothing
    // else changes, characters the game does not write included.
    static std::string loaded(std::string stored, int levelCount);

    // Two records of one pack and mode joined level by level, each level keeping the better of
    // its two states: kLocked < kOpen < '0' < '1' < '2' < '3'. Another game may have stored a
    // record while this one played; joining them loses the solutions of neither. A character the
    // game does not write ranks below every state; between two such, `mine` stands. The longer
    // record's tail is kept as it is.
    static std::string merged(const std::string& stored, const std::string& mine);

    struct Change {
        // The level's character became the stars of this solution.
        bool improved = false;
        // The next level went from locked to open.
        bool unlocked = false;
        bool changed() const { return improved || unlocked; }
    };

    // Enters a solution of level `level` with `stars` (clamped to 0 to kMostStars): an open level,
    // or one solved with fewer stars, takes the stars, and a locked next level opens. A level
    // outside the pack or the record changes nothing.
    static Change enterSolution(std::string& record, int levelCount, int level, int stars);

    // Levels solved, in all and by their stars, over the first `levelCount` characters.
    struct Tally {
        int solved = 0;
        // withStars[s]: levels whose best solution earned s stars.
        std::array<int, kMostStars + 1> withStars{};
    };
    static Tally tally(const std::string& record, int levelCount);
};
