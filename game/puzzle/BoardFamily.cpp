// The families of generated boards and the fixed numbering of the kinds codes name.
#include "game/puzzle/BoardFamily.h"

namespace {

// Turns a board family into its board kinds and gives those kinds the numbers that codes hold. One
// static table has the size, walls and piece type of each family; kinds() builds board kinds from
// a row, and numberedKinds() joins them family by family. kindNumber() and familyOfKind() rely on
// that joined order, so table, enum and numbering must change together.
struct FamilyRow {
    BoardFamily family;
    const char* id;
    int width;
    int height;
    // Wall cells as layout indices (rows from the top), as the catalogue's packs give them.
    std::vector<int> walls;
    bool slashes;
};

const std::vector<FamilyRow>& familyRows() {
    static const std::vector<FamilyRow> rows = {
        {BoardFamily::Plain4x4, "4x4", 4, 4, {}, false},
        {BoardFamily::Plain5x4, "5x4", 5, 4, {}, false},
        {BoardFamily::Plain5x5, "5x5", 5, 5, {}, false},
        {BoardFamily::Walls5x5Four, "5x5-4", 5, 5, {0, 4, 20, 24}, false},
        {BoardFamily::Walls5x5Two, "5x5-2", 5, 5, {0, 24}, false},
        {BoardFamily::Slash4x4, "slash-4x4", 4, 4, {}, true},
        {BoardFamily::Slash5x4, "slash-5x4", 5, 4, {}, true},
        {BoardFamily::Slash5x5, "slash-5x5", 5, 5, {}, true},
    };
    return rows;
}

// The enum value is the row index, without a bounds test, so the rows must stand in enum order.
const FamilyRow& rowOf(BoardFamily family) {
    return familyRows()[static_cast<std::size_t>(family)];
}

}  // namespace

namespace BoardFamilies {

BoardFamily at(int i) {
    if (i < 0 || i >= kBoardFamilyCount) return BoardFamily::Plain4x4;
    return static_cast<BoardFamily>(i);
}

int numberOf(BoardFamily family) {
    return static_cast<int>(family);
}

const char* id(BoardFamily family) {
    return rowOf(family).id;
}

// `out` keeps its old value when no row matches.
bool fromId(const std::string& text, BoardFamily& out) {
    for (const FamilyRow& row : familyRows()) {
        if (text == row.id) {
            out = row.family;
            return true;
        }
    }
    return false;
}

std::vector<BoardKind> kinds(BoardFamily family) {
    const FamilyRow& row = rowOf(family);
    std::vector<int> gridWalls;
    // Layout rows count from the top, grid rows from the bottom with a wall in column 0. On 5x5,
    // index 4 becomes 5 + 5 * 6 = 35 and index 20 becomes 1 + 1 * 6 = 7.
    for (int k : row.walls)
        gridWalls.push_back(k % row.width + 1 + (row.height - k / row.width) * (row.width + 1));
    std::vector<BoardKind> result;
    if (row.slashes) {
        result.push_back(BoardKind::withWalls(row.width, row.height, gridWalls, 1, 2));
        result.push_back(BoardKind::withWalls(row.width, row.height, gridWalls, 2, 1));
    } else {
        for (int blocks = 2; blocks <= 4; ++blocks)
            result.push_back(BoardKind::withWalls(row.width, row.height, gridWalls, blocks, 0));
    }
    return result;
}

const std::vector<BoardKind>& numberedKinds() {
    // Blocks-only families first, then the slash families: the order of the first release of
    // codes, kept for good.
    static const std::vector<BoardKind> numbered = [] {
        std::vector<BoardKind> all;
        // Blocks-only families give three kinds each and slash families two, so they take numbers
        // 0 to 14 and 15 to 20. Another mix in an earlier family would shift all later numbers.
        for (int f = 0; f < kBoardFamilyCount; ++f) {
            for (const BoardKind& kind : kinds(at(f)))
                all.push_back(kind);
        }
        return all;
    }();
    return numbered;
}

int kindNumber(const BoardKind& kind) {
    const std::vector<BoardKind>& all = numberedKinds();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == kind) return static_cast<int>(i);
    }
    return -1;
}

BoardFamily familyOfKind(int number) {
    int first = 0;
    for (int f = 0; f < kBoardFamilyCount; ++f) {
        const int count = static_cast<int>(kinds(at(f)).size());
        // Number 16 gets past the five blocks-only families to first = 15 and is below 15 + 2, so
        // it is Slash4x4. Negative numbers stop at the first family.
        if (number < first + count) return at(f);
        first += count;
    }
    return BoardFamily::Plain4x4;
}

}  // namespace BoardFamilies
