// Puzzle generation: a par and kind from the seed, then the best of a few candidates.
#include "game/puzzle/PuzzleGenerator.h"

#include <map>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/PuzzleRandom.h"

namespace {

// The catalogue generator's weights (tools/levelgen), so a generated puzzle is judged as a
// level of the catalogue would be.
constexpr int64_t kEveryPieceMattersBonus = 1000;
constexpr int64_t kPerSolutionDoublingPenalty = 200;
constexpr int kBallFirstHardPar = 3;
constexpr int64_t kBallNotFirstBonusHard = 300;
constexpr int64_t kBallNotFirstBonusEasy = 100;

using Band = PuzzleGenerator::Band;

// Per family, the par bands of Easy, Medium, Hard and Expert. They reach as high as some kind of
// the family has at least kMinSupply good positions (see kViable), and start at 2: a par of 1 is
// no puzzle.
const Band kBands[kBoardFamilyCount][kDifficultyCount] = {
    {{2, 3}, {4, 4}, {5, 5}, {6, 6}},   // 4x4
    {{2, 3}, {4, 5}, {6, 7}, {8, 9}},   // 5x4
    {{2, 4}, {5, 6}, {7, 8}, {9, 12}},  // 5x5
    {{2, 4}, {5, 6}, {7, 8}, {9, 11}},  // 5x5-4
    {{2, 4}, {5, 6}, {7, 8}, {9, 10}},  // 5x5-2
    {{2, 2}, {3, 3}, {4, 4}, {5, 5}},   // slash 4x4
    {{2, 3}, {4, 4}, {5, 5}, {6, 7}},   // slash 5x4
    {{2, 3}, {4, 5}, {6, 7}, {8, 9}},   // slash 5x5
};

// Per family and kind (in BoardFamilies::kinds order), the pars with at least kMinSupply
// positions where every piece is needed and the ball is not on the hole. Measured from the
// tables; a test measures them again.
const Band kViable[kBoardFamilyCount][3] = {
    {{2, 6}, {3, 5}, {4, 5}},    // 4x4: 2, 3, 4 blocks
    {{2, 9}, {3, 7}, {4, 6}},    // 5x4
    {{2, 12}, {3, 10}, {4, 8}},  // 5x5
    {{2, 11}, {3, 8}, {4, 6}},   // 5x5-4
    {{2, 10}, {3, 8}, {4, 7}},   // 5x5-2
    {{2, 5}, {2, 5}, {0, 0}},    // slash 4x4: 1 block 2 slashes, 2 blocks 1 slash
    {{2, 6}, {2, 7}, {0, 0}},    // slash 5x4
    {{2, 8}, {2, 9}, {0, 0}},    // slash 5x5
};

int log2Floor(uint32_t v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

uint64_t gcd(uint64_t a, uint64_t b) {
    while (b != 0) {
        const uint64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Shortest solutions from the grid's position at distance d, memoised by position.
uint32_t countSolutions(const KindAnalysis& table, BoardGrid& grid, uint16_t d,
                        std::map<uint32_t, uint32_t>& memo) {
    const uint32_t index = table.encode(grid.cells);
    const auto known = memo.find(index);
    if (known != memo.end()) return known->second;
    uint64_t total = 0;
    for (const Move& m : grid.legalMoves()) {
        grid.applyMove(m);
        if (d == 1) {
            total += grid.isWinningMove(m);
        } else if (table.distance(table.encode(grid.cells)) == d - 1) {
            total += countSolutions(table, grid, static_cast<uint16_t>(d - 1), memo);
        }
        grid.revertMove(m);
        if (total >= PuzzleGenerator::kSolutionCap) break;
    }
    const uint32_t count = static_cast<uint32_t>(
        total < PuzzleGenerator::kSolutionCap ? total : PuzzleGenerator::kSolutionCap);
    memo[index] = count;
    return count;
}

bool everyPieceNeeded(const KindAnalysis& table, const BoardGrid& grid, int d,
                      PuzzleTables& tables) {
    const BoardKind& kind = table.kind();
    for (int cell : kind.openCells()) {
        const char piece = grid.cells[cell];
        if (piece != CellChar::kBlock && piece != CellChar::kSlash) continue;
        BoardKind less = kind;
        (piece == CellChar::kBlock ? less.blocks : less.slashes) -= 1;
        const KindAnalysis& smaller = tables.table(less);
        std::vector<char> cells = grid.cells;
        cells[cell] = CellChar::kEmpty;
        if (smaller.distance(smaller.encode(cells)) == d) return false;
    }
    return true;
}

}  // namespace

int64_t PuzzleGenerator::Quality::score() const {
    int64_t s = 0;
    if (everyPieceNeeded) s += kEveryPieceMattersBonus;
    s -= kPerSolutionDoublingPenalty * log2Floor(solutions);
    if (!ballFirst) s += par >= kBallFirstHardPar ? kBallNotFirstBonusHard : kBallNotFirstBonusEasy;
    return s;
}

PuzzleGenerator::Band PuzzleGenerator::band(BoardFamily family, Difficulty difficulty) {
    return kBands[BoardFamilies::numberOf(family)][Difficulties::numberOf(difficulty)];
}

PuzzleGenerator::Band PuzzleGenerator::viablePars(BoardFamily family, const BoardKind& kind) {
    const std::vector<BoardKind> kinds = BoardFamilies::kinds(family);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == kind) return kViable[BoardFamilies::numberOf(family)][i];
    }
    return {0, 0};
}

PuzzleGenerator::Plan PuzzleGenerator::plan(BoardFamily family, Difficulty difficulty,
                                            uint64_t seed) {
    return plan(family, difficulty, band(family, difficulty), seed);
}

PuzzleGenerator::Plan PuzzleGenerator::plan(BoardFamily family, Difficulty difficulty, Band pars,
                                            uint64_t seed) {
    Plan p;
    p.family = family;
    p.difficulty = difficulty;
    p.seed = seed;
    PuzzleRandom random(seed);
    // The par first, evenly over the band, then a kind that has enough good puzzles at it: an
    // even spread of pars, whichever kind holds most positions.
    const int spread = pars.highest - pars.lowest + 1;
    p.par = pars.lowest + static_cast<int>(random.below(spread > 0 ? spread : 1));
    const std::vector<BoardKind> kinds = BoardFamilies::kinds(family);
    std::vector<BoardKind> fitting;
    for (const BoardKind& kind : kinds) {
        const Band viable = viablePars(family, kind);
        if (p.par >= viable.lowest && p.par <= viable.highest) fitting.push_back(kind);
    }
    if (fitting.empty()) {
        // A band outside what the family offers: the nearest par its first kind has.
        const Band viable = viablePars(family, kinds.front());
        p.par = p.par < viable.lowest ? viable.lowest : viable.highest;
        fitting.push_back(kinds.front());
    }
    p.kind = fitting[random.below(fitting.size())];
    p.seed = random.next();
    return p;
}

std::vector<BoardKind> PuzzleGenerator::tablesFor(const Plan& plan) {
    std::vector<BoardKind> kinds = {plan.kind};
    if (plan.kind.blocks > 0) {
        BoardKind less = plan.kind;
        --less.blocks;
        kinds.push_back(less);
    }
    if (plan.kind.slashes > 0) {
        BoardKind less = plan.kind;
        --less.slashes;
        kinds.push_back(less);
    }
    return kinds;
}

std::vector<BoardKind> PuzzleGenerator::tablesForFamily(BoardFamily family) {
    std::vector<BoardKind> all;
    for (const BoardKind& kind : BoardFamilies::kinds(family)) {
        Plan p;
        p.kind = kind;
        for (const BoardKind& needed : tablesFor(p)) {
            bool known = false;
            for (const BoardKind& k : all)
                known = known || k == needed;
            if (!known) all.push_back(needed);
        }
    }
    return all;
}

PuzzleGenerator::Quality PuzzleGenerator::measure(const KindAnalysis& table, uint32_t index,
                                                  PuzzleTables& tables) {
    Quality q;
    const uint16_t d = table.distance(index);
    if (d == KindAnalysis::kNoWin) return q;
    q.par = d;
    BoardGrid grid = table.gridAt(index);
    q.everyPieceNeeded = everyPieceNeeded(table, grid, d, tables);
    std::map<uint32_t, uint32_t> memo;
    q.solutions = countSolutions(table, grid, d, memo);
    for (const Move& m : grid.legalMoves()) {
        if (grid.cells[m.from] != CellChar::kBall) continue;
        grid.applyMove(m);
        const bool shortest =
            d == 1 ? grid.isWinningMove(m) : table.distance(table.encode(grid.cells)) == d - 1;
        grid.revertMove(m);
        if (shortest) {
            q.ballFirst = true;
            break;
        }
    }
    return q;
}

PuzzleGenerator::Puzzle PuzzleGenerator::generate(const Plan& plan, PuzzleTables& tables) {
    for (const BoardKind& kind : tablesFor(plan))
        tables.table(kind);
    const KindAnalysis& table = tables.table(plan.kind);

    // The candidates: every position at the par, the ball off the hole.
    const BoardKind& kind = plan.kind;
    const std::vector<int> open = kind.openCells();
    int holeSlot = 0;
    for (std::size_t j = 0; j < open.size(); ++j) {
        if (open[j] == kind.hole) holeSlot = static_cast<int>(j);
    }
    const uint32_t perBall = table.positionCount() / static_cast<uint32_t>(open.size());
    std::vector<uint32_t> candidates;
    const std::vector<uint16_t>& distances = table.distances();
    for (uint32_t i = 0; i < table.positionCount(); ++i) {
        // The index counts the ball's place slowest.
        if (distances[i] == plan.par && i / perBall != static_cast<uint32_t>(holeSlot))
            candidates.push_back(i);
    }

    // Visit them in an order the seed gives (a start and a step prime to their number, which
    // reaches each once), measuring those where every piece is needed.
    PuzzleRandom random(plan.seed);
    const uint64_t n = candidates.size();
    const uint64_t start = random.below(n);
    uint64_t step = 1;
    if (n > 2) {
        do {
            step = 1 + random.below(n - 1);
        } while (gcd(step, n) != 1);
    }
    Quality perfect;
    perfect.par = plan.par;
    perfect.everyPieceNeeded = true;
    perfect.solutions = 1;
    const int64_t best = perfect.score();

    Puzzle puzzle;
    puzzle.family = plan.family;
    puzzle.difficulty = plan.difficulty;
    puzzle.kind = kind;
    bool found = false;
    int measured = 0;
    for (uint64_t k = 0; k < n && measured < kCandidates; ++k) {
        const uint32_t index = candidates[(start + k * step) % n];
        // Without a piece that matters a candidate is only a stand-in, taken if nothing better
        // turns up at all; the cheap test comes first.
        if (found && !everyPieceNeeded(table, table.gridAt(index), plan.par, tables)) continue;
        const Quality q = measure(table, index, tables);
        if (q.everyPieceNeeded) ++measured;
        if (!found || q.score() > puzzle.quality.score()) {
            puzzle.index = index;
            puzzle.quality = q;
            found = true;
        }
        if (q.score() >= best) break;
    }
    puzzle.width = kind.width;
    puzzle.height = kind.height;
    puzzle.layout = table.layoutAt(puzzle.index);
    return puzzle;
}
