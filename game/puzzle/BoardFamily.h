// The boards a player picks for new puzzles, and the numbered board kinds that codes name.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/BoardKind.h"

// A family is a board (its size and walls) with the pieces of one of the catalogue's packs:
// blocks only, or blocks and slashes. Each holds a few board kinds, one per piece mix.
enum class BoardFamily {
    Plain4x4,
    Plain5x4,
    Plain5x5,
    // 5x5 with the four corner cells walled, as "5x5-4 Pack".
    Walls5x5Four,
    // 5x5 with two opposite corners walled, as "5x5-2 Pack".
    Walls5x5Two,
    Slash4x4,
    Slash5x4,
    Slash5x5,
};

constexpr int kBoardFamilyCount = 8;

namespace BoardFamilies {

// The family of number i (0 to kBoardFamilyCount - 1, in the order above).
BoardFamily at(int i);
int numberOf(BoardFamily family);
// A short name that stays the same in every language and in stored settings: "4x4", "5x5-4",
// "slash-5x4", ...
const char* id(BoardFamily family);
// The family of an id; false when no family has it.
[[nodiscard]] bool fromId(const std::string& text, BoardFamily& out);
// The board kinds of the family, fewest blocks first, as the catalogue's packs mix them.
std::vector<BoardKind> kinds(BoardFamily family);

// Every kind a code can name, numbered once and for all: a code holds the number, so the list
// only ever grows at its end.
const std::vector<BoardKind>& numberedKinds();
// The number of a kind in that list, or -1.
int kindNumber(const BoardKind& kind);
// The family a numbered kind belongs to.
BoardFamily familyOfKind(int kindNumber);

}  // namespace BoardFamilies
