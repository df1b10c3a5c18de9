// Board codes: base 32 without look-alikes, a scrambled position number and a check character.
#include "game/puzzle/BoardCode.h"

#include <vector>

#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/BoundedSolver.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/PuzzleRandom.h"

namespace {

// Turns a board into six symbols and back. Writing goes from grid to kind, rank, scrambled value,
// five data symbols and a check symbol; read takes the steps the other way and tests each stage
// before the next relies on it. rankOf and gridOf must agree on the order of the digits and on how
// places are counted, and scramble and unscramble on the rounds, or a code would open a different
// board.
constexpr const char* kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kDataSymbols = BoardCode::kLength - 1;
constexpr int kPositionBits = 20;
constexpr int kHalfBits = kPositionBits / 2;
constexpr uint32_t kHalfMask = (1u << kHalfBits) - 1;
constexpr int kRounds = 4;

// The value of a code character, or -1; Crockford's readings of O, I and L included.
int valueOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    for (int v = 0; v < 32; ++v) {
        if (kAlphabet[v] == c) return v;
    }
    return -1;
}

// Multiplication in GF(32) modulo x^5 + x^2 + 1, whose root generates the whole field.
int times(int a, int b) {
    // Shift and add, where adding is XOR. When a doubled value reaches bit 5, XOR with 0x25 brings
    // it back into five bits: times(16, 2) doubles 16 to 32, which becomes 5.
    int r = 0;
    while (b) {
        if (b & 1) r ^= a;
        b >>= 1;
        a <<= 1;
        if (a & 32) a ^= 0x25;
    }
    return r;
}

// Data symbol i is weighted by the field's generator to the power i + 1, the check symbol by 1:
// all weights differ and none is 0, so one changed symbol or two neighbours swapped always
// change the sum.
int checkOf(const int* data) {
    int sum = 0;
    int weight = 1;
    for (int i = 0; i < kDataSymbols; ++i) {
        // Doubled before use, so the five data symbols get the weights 2, 4, 8, 16 and 5; 1 stays
        // free for the check symbol.
        weight = times(weight, 2);
        sum ^= times(data[i], weight);
    }
    return sum;
}

uint32_t roundKey(int kindNumber, int round, uint32_t half) {
    // Kind, round and half lie in separate bits of the mixed number, so the same position is
    // scrambled differently in each kind. Only ten bits are kept, the width of the half they are
    // XORed into.
    return static_cast<uint32_t>(PuzzleRandom::mix((static_cast<uint64_t>(kindNumber) << 40) ^
                                                   (static_cast<uint64_t>(round) << 32) ^ half)) &
           kHalfMask;
}

// A bijection of the 20-bit position numbers (a small Feistel network), so that boards next to
// each other in the kind's numbering get codes that look nothing alike.
uint32_t scramble(int kindNumber, uint32_t value) {
    uint32_t left = value >> kHalfBits, right = value & kHalfMask;
    for (int r = 0; r < kRounds; ++r) {
        // Only one half changes in a round, and the half that made the key is kept. That makes the
        // round reversible whatever roundKey returns.
        const uint32_t next = left ^ roundKey(kindNumber, r, right);
        left = right;
        right = next;
    }
    return (left << kHalfBits) | right;
}

uint32_t unscramble(int kindNumber, uint32_t value) {
    uint32_t left = value >> kHalfBits, right = value & kHalfMask;
    // The rounds run from last to first. After a round, left holds what was right before it, so
    // the same key can be computed again and XORed away.
    for (int r = kRounds - 1; r >= 0; --r) {
        const uint32_t previous = right ^ roundKey(kindNumber, r, left);
        right = left;
        left = previous;
    }
    return (left << kHalfBits) | right;
}

// Multiplying before dividing keeps every step exact, since r is itself a binomial after each one:
// for 5 over 2 it goes 1, 4, 10. The 0 for k > n matters to unrank, whose search for a place stops
// there at the latest.
uint64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

// Places of the k-subset of rank `rank` among n places, highest first.
std::vector<int> unrank(uint64_t rank, int k, int n) {
    // Takes the highest place whose binomial still fits in the rank, subtracts it and goes on
    // below. Rank 4 with k = 2 and n = 5 gives place 3 (3 over 2 is 3, leaving 1), then place 1.
    // The rank must be below n over k.
    std::vector<int> places;
    int p = n - 1;
    for (int i = k; i >= 1; --i) {
        while (p >= 0 && binomial(p, i) > rank)
            --p;
        places.push_back(p);
        rank -= binomial(p, i);
        --p;
    }
    return places;
}

}  // namespace

// The ball may take any open cell, the blocks any of the rest, the slashes any still left: 4 open
// cells with one block and one slash give 4 * 3 * 2 = 24. With 0 for a kind whose pieces do not
// fit, read refuses every rank.
uint32_t BoardCode::positionCount(const BoardKind& kind) {
    const int n = static_cast<int>(kind.openCells().size());
    if (n < 1 + kind.blocks + kind.slashes) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(n) * binomial(n - 1, kind.blocks) *
                                 binomial(n - 1 - kind.blocks, kind.slashes));
}

uint32_t BoardCode::rankOf(const BoardKind& kind, const BoardGrid& grid) {
    const std::vector<int> open = kind.openCells();
    const int n = static_cast<int>(open.size());
    int ball = 0;
    for (int j = 0; j < n; ++j) {
        if (grid.cells[open[j]] == CellChar::kBall) ball = j;
    }
    uint64_t blockRank = 0, slashRank = 0;
    int blocksSeen = 0, slashesSeen = 0;
    for (int j = 0; j < n; ++j) {
        const char c = grid.cells[open[j]];
        // Blocks are counted over the open cells without the ball's, and slashes over those
        // without the blocks' as well, so cells after the ball move down by one. gridOf counts the
        // same way.
        const int place = j - (j > ball);
        if (c == CellChar::kBlock) {
            blockRank += binomial(place, ++blocksSeen);
        } else if (c == CellChar::kSlash) {
            slashRank += binomial(place - blocksSeen, ++slashesSeen);
        }
    }
    const uint64_t slashSets = binomial(n - 1 - kind.blocks, kind.slashes);
    // A number in mixed radix: ball, then blocks, then slashes as the fastest digit. With 4 open
    // cells, the ball on 1, a block on 2 and a slash on 3, both set ranks are 1 and the result is
    // (1 * 3 + 1) * 2 + 1 = 9.
    return static_cast<uint32_t>(
        (static_cast<uint64_t>(ball) * binomial(n - 1, kind.blocks) + blockRank) * slashSets +
        slashRank);
}

BoardGrid BoardCode::gridOf(const BoardKind& kind, uint32_t rank) {
    BoardGrid grid = kind.emptyGrid();
    const std::vector<int> open = kind.openCells();
    const int n = static_cast<int>(open.size());
    const uint64_t slashSets = binomial(n - 1 - kind.blocks, kind.slashes);
    const uint64_t blockSets = binomial(n - 1, kind.blocks);
    // Also keeps the divisions below from dividing by zero.
    if (slashSets == 0 || blockSets == 0) return grid;
    // Takes the digits off from the fastest: rank 9 with 2 slash sets and 3 block sets gives slash
    // rank 1, rest 4, block rank 1 and ball 1.
    const uint64_t slashRank = rank % slashSets;
    const uint64_t rest = rank / slashSets;
    const uint64_t blockRank = rest % blockSets;
    const int ball = static_cast<int>(rest / blockSets);
    std::vector<bool> block(n, false), slash(n, false);
    for (int place : unrank(blockRank, kind.blocks, n - 1))
        block[place] = true;
    for (int place : unrank(slashRank, kind.slashes, n - 1 - kind.blocks))
        slash[place] = true;
    int place = 0, freePlace = 0;
    for (int j = 0; j < n; ++j) {
        char c = CellChar::kEmpty;
        if (j == ball) {
            c = CellChar::kBall;
        } else {
            if (block[place]) {
                c = CellChar::kBlock;
            } else {
                if (slash[freePlace]) c = CellChar::kSlash;
                // Advances on every cell that is neither ball nor block, while place advances on
                // blocks too.
                ++freePlace;
            }
            ++place;
        }
        grid.cells[open[j]] = c;
    }
    return grid;
}

std::string BoardCode::of(const BoardGrid& grid) {
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return "";
    const int number = BoardFamilies::kindNumber(kind);
    if (number < 0) return "";
    const uint32_t value = scramble(number, rankOf(kind, grid));
    int data[kDataSymbols];
    data[0] = number;
    // The 20 bits are cut into four groups of five, highest first, with shifts of 15, 10, 5 and 0.
    for (int i = 1; i < kDataSymbols; ++i)
        data[i] = static_cast<int>(value >> (5 * (kDataSymbols - 1 - i))) & 31;
    std::string code;
    for (int v : data)
        code += kAlphabet[v];
    code += kAlphabet[checkOf(data)];
    return code;
}

std::string BoardCode::of(int width, int height, const char* layout) {
    BoardGrid grid;
    grid.loadLevel(width, height, layout);
    return of(grid);
}

std::string BoardCode::shown(const std::string& code) {
    if (code.size() != kLength) return code;
    return code.substr(0, 3) + "-" + code.substr(3);
}

// Stops at the first problem; what was filled in before it stays in the result.
BoardCode::Reading BoardCode::read(const std::string& text, bool solve) {
    Reading reading;
    std::vector<int> values;
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        const int v = valueOf(c);
        if (v < 0) {
            reading.problem = Problem::BadCharacter;
            reading.character = c;
            return reading;
        }
        values.push_back(v);
    }
    if (values.empty()) {
        reading.problem = Problem::Empty;
        return reading;
    }
    if (values.size() != static_cast<std::size_t>(kLength)) {
        reading.problem = Problem::WrongLength;
        return reading;
    }
    // Rebuilt from the values, not copied, so "k7m 2qx" is reported as "K7M-2QX" and a typed O as
    // 0.
    for (int v : values)
        reading.code += kAlphabet[v];
    reading.code = shown(reading.code);
    if (checkOf(values.data()) != values[kDataSymbols]) {
        reading.problem = Problem::BadCheck;
        return reading;
    }
    const std::vector<BoardKind>& kinds = BoardFamilies::numberedKinds();
    if (values[0] >= static_cast<int>(kinds.size())) {
        reading.problem = Problem::UnknownKind;
        return reading;
    }
    reading.kindNumber = values[0];
    reading.kind = kinds[values[0]];
    uint32_t value = 0;
    for (int i = 1; i < kDataSymbols; ++i)
        value = (value << 5) | static_cast<uint32_t>(values[i]);
    const uint32_t rank = unscramble(reading.kindNumber, value);
    // Twenty bits can hold more numbers than a kind has positions, and gridOf does not check the
    // range itself.
    if (rank >= positionCount(reading.kind)) {
        reading.problem = Problem::ImpossibleLayout;
        return reading;
    }
    const BoardGrid grid = gridOf(reading.kind, rank);
    reading.width = grid.width;
    reading.height = grid.height;
    reading.layout = grid.layout();
    // Without solving, par stays 0 and a board with no solution still reads as None.
    if (solve) {
        const BoundedSolver::Answer answer = BoundedSolver::solve(grid);
        if (answer.outcome != BoundedSolver::Outcome::Solved) {
            reading.problem = Problem::NoSolution;
            return reading;
        }
        reading.par = answer.par();
    }
    reading.problem = Problem::None;
    return reading;
}

std::string BoardCode::problemText(const Reading& reading) {
    // The messages that quote reading.code belong to problems found after read has filled it in.
    switch (reading.problem) {
        case Problem::None:
            return "";
        case Problem::Empty:
            return "no code given";
        case Problem::BadCharacter:
            return std::string("'") + reading.character + "' is not a character of a code";
        case Problem::WrongLength:
            return "a code has " + std::to_string(kLength) + " characters";
        case Problem::BadCheck:
            return "the code " + reading.code + " is mistyped (its check character does not match)";
        case Problem::UnknownKind:
            return "the code " + reading.code + " is of a board this version does not know";
        case Problem::ImpossibleLayout:
            return "no board has the code " + reading.code;
        case Problem::NoSolution:
            return "the board of the code " + reading.code + " has no solution";
    }
    return "";
}
