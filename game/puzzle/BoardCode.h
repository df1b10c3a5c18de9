// Short codes a person can read aloud and type, one for every board of a numbered kind.
#pragma once

#include <cstdint>
#include <string>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"

// A code is six characters of Crockford's base 32 (digits and capitals without I, L, O and U,
// so nothing looks like anything else), shown as "K7M-2QX": the kind's number, four characters
// for the position within the kind (25 bits in all, the position scrambled so that neighbouring
// boards get unlike codes), then a check character that catches any one mistyped character and
// any two neighbours swapped. Reading is case-insensitive, ignores spaces and dashes, and takes
// O for 0 and I or L for 1.
//
// Every board of a kind in BoardFamilies::numberedKinds() has a code: every catalogue level and
// every generated puzzle. The hole is always where those kinds keep it.
class BoardCode {
public:
    static constexpr int kLength = 6;

    // The code of a board, unformatted ("K7M2QX"); empty when the board is of no numbered kind.
    static std::string of(const BoardGrid& grid);
    static std::string of(int width, int height, const char* layout);
    // Written for people: "K7M-2QX".
    static std::string shown(const std::string& code);

    // What is wrong with a text read as a code, in the order it is looked for.
    enum class Problem {
        None,
        // Nothing but spaces and dashes.
        Empty,
        // A character that is in no code (`character` says which).
        BadCharacter,
        // Too few or too many characters.
        WrongLength,
        // The check character does not match: something is mistyped.
        BadCheck,
        // A kind number this version does not know (a code from a later version).
        UnknownKind,
        // A position number beyond the kind's positions.
        ImpossibleLayout,
        // A real board from which the ball can never reach the hole.
        NoSolution,
    };

    struct Reading {
        Problem problem = Problem::Empty;
        // The offending character, for BadCharacter.
        char character = 0;
        // The code as it is written for people, once the characters are known good.
        std::string code;
        int kindNumber = -1;
        BoardKind kind;
        int width = 0;
        int height = 0;
        // Rows from the top, as level tables write them.
        std::string layout;
        // The exact par, once known solvable (read with `solve`).
        int par = 0;
        bool ok() const { return problem == Problem::None; }
    };
    // Reads a code; with `solve`, the board is also solved exactly (the bounded search; every
    // numbered kind is small enough) to give its par or NoSolution.
    static Reading read(const std::string& text, bool solve = true);

    // One line in English saying what is wrong, for the command-line tools.
    static std::string problemText(const Reading& reading);

    // The rank of a position within its kind and the position of a rank, by the combinatorial
    // number system (ball place, block places, slash places); rank < positionCount(kind).
    static uint32_t positionCount(const BoardKind& kind);
    static uint32_t rankOf(const BoardKind& kind, const BoardGrid& grid);
    static BoardGrid gridOf(const BoardKind& kind, uint32_t rank);
};
