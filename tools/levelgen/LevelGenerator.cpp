// Level selection: every position of every board kind is analysed, then each slot of a pack
// takes the best unused candidate of its par and board.
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "tools/levelgen/Symmetry.h"

using namespace CellChar;

namespace {

constexpr uint32_t kSolutionCap = 1000000000u;

// How a candidate scores at a slot, every weight and threshold side by side. The score is what
// the level is worth on its own (its potential), less what it repeats of the levels near it,
// plus a small random share. Changing any of them changes the generated tables.

// On its own: every piece needed for the par, few shortest solutions and none starting with the
// ball from par 3 on, weighed as PuzzleGenerator::Quality::score weighs them, so generated
// puzzles are chosen by the catalogue's own measures.

// Repetition, each divided by the distance k to the level that is repeated (1: the next one):
// the same first move of the hint, a near-identical layout, the ball in the same cell.
constexpr int64_t kSameFirstMovePenalty = 1000;
constexpr int64_t kLookAlikePenalty = 1000;
constexpr int64_t kSameBallCellPenalty = 120;
// Not divided: for each level within kSamePiecesWindow that has as many pieces.
constexpr int64_t kSamePiecesPenalty = 50;
constexpr int kSamePiecesWindow = 2;

// Random share of a candidate's score: enough to vary layouts, too little to trade away a
// piece that matters or a unique solution.
constexpr int64_t kJitter = 150;

// How many levels on either side of a slot are compared with its candidates for variety.
constexpr int kVarietyWindow = 6;
// Layouts differing in fewer cells than this count as near-identical.
constexpr int kNearIdentical = 5;
// Within this distance a repeat is not allowed at all while anything else is left.
constexpr int kStrictWindow = 1;

// Pieces on the hole (Basic Pack): a slot takes one only where its par and board offer at least
// this many candidates with one, so the choice there is not forced.
constexpr int kBallOnHoleSupply = 10;
constexpr int kBlockOnHoleSupply = 40;

// The report counts repeats within this many levels before each level (its text says "three").
constexpr int kReportWindow = 3;

uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

uint64_t hashText(const std::string& text, uint64_t seed) {
    uint64_t h = mix(seed);
    for (char c : text)
        h = mix(h ^ static_cast<unsigned char>(c));
    return h;
}

int differingCells(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // The hole marker and an empty cell are the same cell contents.
        const char x = a[i] == kHole ? kEmpty : a[i];
        const char y = b[i] == kHole ? kEmpty : b[i];
        n += x != y;
    }
    return n;
}

// Layout text index of a grid cell of a width x height board.
int layoutIndexOf(int width, int height, int cell) {
    const int stride = width + 1;
    return (height - cell / stride) * width + cell % stride - 1;
}

// The most a candidate can score at a slot of this par: variety only takes away from it.
int64_t potential(const LevelGenerator::Level& c, int par) {
    PuzzleGenerator::Quality quality;
    quality.par = par;
    quality.everyPieceNeeded = c.everyPieceMatters;
    quality.solutions = c.solutions;
    quality.ballFirst = c.ballFirst;
    return kJitter - 1 + quality.score();
}

bool sameFirstMove(const LevelGenerator::Level& a, const LevelGenerator::Level& b) {
    return a.hintFrom == b.hintFrom && a.hintTo == b.hintTo;
}

bool sameBoard(const LevelGenerator::Level& a, const LevelGenerator::Level& b) {
    return a.width == b.width && a.height == b.height;
}

// Candidates that start with the ball on the hole and need every piece.
int ballOnHoleSupply(const std::vector<LevelGenerator::Level>& candidates) {
    int n = 0;
    for (const LevelGenerator::Level& c : candidates)
        n += c.onHole == kBall && c.everyPieceMatters;
    return n;
}

// Candidates that start with a block or a slash on the hole.
int blockOnHoleSupply(const std::vector<LevelGenerator::Level>& candidates) {
    int n = 0;
    for (const LevelGenerator::Level& c : candidates)
        n += c.onHole == kBlock || c.onHole == kSlash;
    return n;
}

// The score of candidate c at slot `slot` among the levels already in place near it (each with
// its distance k); false when the strict pass forbids it there.
bool scoreAmongNeighbours(
    const LevelGenerator::Level& c, int par, int slot,
    const std::vector<std::pair<int, const LevelGenerator::Level*>>& neighbours, bool strict,
    int64_t& score) {
    int64_t s = potential(c, par) - (kJitter - 1);
    int samePieces = 0;
    for (const auto& [k, near] : neighbours) {
        const LevelGenerator::Level& r = *near;
        if (k <= kSamePiecesWindow && r.pieces == c.pieces) ++samePieces;
        if (!sameBoard(r, c)) continue;
        const bool sameMove = sameFirstMove(r, c);
        const bool alike = differingCells(r.layout, c.layout) < kNearIdentical;
        if (strict && k <= kStrictWindow && (sameMove || alike)) return false;
        if (sameMove) s -= kSameFirstMovePenalty / k;
        if (alike) s -= kLookAlikePenalty / k;
        if (r.layout.find(kBall) == c.layout.find(kBall)) s -= kSameBallCellPenalty / k;
    }
    s -= kSamePiecesPenalty * samePieces;
    s += static_cast<int64_t>(mix(c.jitter ^ static_cast<uint64_t>(slot)) % kJitter);
    score = s;
    return true;
}

}  // namespace

const KindAnalysis& LevelGenerator::analysis(const BoardKind& kind) {
    const std::string key = kind.describe();
    auto found = analyses_.find(key);
    if (found == analyses_.end()) {
        found = analyses_.emplace(key, std::make_unique<KindAnalysis>(kind)).first;
        solutionMemo_[key].assign(found->second->positionCount(), 0);
    }
    return *found->second;
}

bool LevelGenerator::locate(int width, int height, const char* layout, const KindAnalysis*& a,
                            uint32_t& index) {
    BoardGrid grid;
    grid.loadLevel(width, height, layout);
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return false;
    a = &analysis(kind);
    return a->indexOf(grid, index);
}

uint32_t LevelGenerator::countSolutions(const KindAnalysis& a, std::vector<uint32_t>& memo,
                                        uint32_t index) {
    if (memo[index] != 0) return memo[index];
    const uint16_t d = a.distance(index);
    if (d == KindAnalysis::kNoWin) return 0;
    uint64_t total = 0;
    for (const uint32_t* e = a.movesBegin(index); e != a.movesEnd(index); ++e) {
        if (*e & KindAnalysis::kWinBit) {
            ++total;
        } else if (a.distance(*e) == d - 1) {
            total += countSolutions(a, memo, *e);
        }
    }
    memo[index] = static_cast<uint32_t>(std::min<uint64_t>(total, kSolutionCap));
    return memo[index];
}

LevelGenerator::Level LevelGenerator::survey(const KindAnalysis& a, uint32_t index) {
    const BoardKind& kind = a.kind();
    Level level;
    level.layout = a.layoutAt(index);
    level.width = kind.width;
    level.height = kind.height;
    level.pieces = kind.blocks + kind.slashes;
    level.slashes = kind.slashes;
    const char atHole = level.layout[defaultHoleInLayout(kind.width)];
    level.onHole = atHole == kHole ? kEmpty : atHole;
    const uint16_t d = a.distance(index);
    if (d == KindAnalysis::kNoWin) return level;
    level.par = d;
    level.solutions = countSolutions(a, solutionMemo_[kind.describe()], index);

    // The index counts ball places slowest, so equal quotients mean the ball stayed put.
    const uint32_t perBall = a.positionCount() / static_cast<uint32_t>(kind.openCells().size());
    for (const uint32_t* e = a.movesBegin(index); e != a.movesEnd(index); ++e) {
        if (*e & KindAnalysis::kWinBit) {
            level.ballFirst = true;
        } else if (a.distance(*e) == d - 1 && *e / perBall != index / perBall) {
            level.ballFirst = true;
        }
    }
    const BoardGrid grid = a.gridAt(index);
    const Move hint = a.firstShortestMove(grid);
    level.hintFrom = layoutIndexOf(kind.width, kind.height, hint.from);
    level.hintTo = layoutIndexOf(kind.width, kind.height, hint.to);

    // A piece matters when the level without it has another par or none.
    level.everyPieceMatters = true;
    for (int cell : kind.openCells()) {
        const char piece = grid.cells[cell];
        if (piece != kBlock && piece != kSlash) continue;
        BoardKind less = kind;
        (piece == kBlock ? less.blocks : less.slashes) -= 1;
        const KindAnalysis& smaller = analysis(less);
        std::vector<char> cells = grid.cells;
        cells[cell] = kEmpty;
        if (smaller.distance(smaller.encode(cells)) == d) {
            level.everyPieceMatters = false;
            break;
        }
    }
    return level;
}

bool LevelGenerator::run(std::string& error) {
    packs_.clear();
    used_.clear();
    for (const PackPlan& plan : packPlans()) {
        PackResult result;
        result.plan = &plan;
        if (!fillPack(plan, result, error)) return false;
        packs_.push_back(std::move(result));
    }
    return true;
}

bool LevelGenerator::fillPack(const PackPlan& plan, PackResult& result, std::string& error) {
    SlotPlan slots;
    if (!planSlots(plan, slots, error)) return false;
    CandidatePool pool = gatherCandidates(plan, slots);
    if (!planHolePieces(plan, pool, slots, error)) return false;

    Placement placed;
    placeFixedRows(plan, slots, placed, result);
    rankCandidates(pool, result);
    for (int level : scarceSlotsFirst(plan, slots, pool, placed)) {
        if (!chooseLevel(level, plan, slots, pool, placed, result, error)) return false;
    }

    result.levels.assign(placed.chosen.begin() + 1, placed.chosen.end());
    if (slots.countHole && placed.blockPlaced != slots.blockTarget) {
        error = std::string(plan.displayName) + ": placed " + std::to_string(placed.blockPlaced) +
                " block-on-hole levels instead of " + std::to_string(slots.blockTarget);
        return false;
    }
    return true;
}

const std::vector<LevelGenerator::Level>& LevelGenerator::candidatesFor(const CandidatePool& pool,
                                                                        std::pair<int, int> size,
                                                                        int par) {
    static const std::vector<Level> kNone;
    const auto board = pool.find(size);
    if (board == pool.end()) return kNone;
    const auto found = board->second.find(par);
    return found == board->second.end() ? kNone : found->second;
}

bool LevelGenerator::planSlots(const PackPlan& plan, SlotPlan& slots, std::string& error) {
    for (const auto& [par, n] : plan.parHistogram)
        slots.parOf.insert(slots.parOf.end(), n, par);
    if (static_cast<int>(slots.parOf.size()) != plan.levelCount) {
        error = std::string(plan.displayName) + ": histogram does not add up to the level count";
        return false;
    }
    for (const FixedRow& row : plan.fixedRows)
        slots.fixedAt[row.level] = &row;

    // Fixed rows are reserved first so no generated level repeats one of them.
    for (const FixedRow& row : plan.fixedRows) {
        const auto [w, h] = plan.sizeOf(row.level);
        const KindAnalysis* a = nullptr;
        uint32_t index = 0;
        if (!locate(w, h, row.layout, a, index)) {
            error = std::string(plan.displayName) + ": quoted level " + std::to_string(row.level) +
                    " fits no board kind";
            return false;
        }
        used_.insert(Symmetry(a->kind()).canonical(row.layout));
    }
    return true;
}

LevelGenerator::CandidatePool LevelGenerator::gatherCandidates(const PackPlan& plan,
                                                               const SlotPlan& slots) {
    // Every board size of the pack, and of each only the pars the pack needs on it.
    CandidatePool pool;
    for (int level = 1; level <= plan.levelCount; ++level) {
        const auto size = plan.sizeOf(level);
        if (pool.count(size)) continue;
        auto& byPar = pool[size];
        std::set<int> neededPars;
        for (int l = 1; l <= plan.levelCount; ++l) {
            if (plan.sizeOf(l) == size) neededPars.insert(slots.parOf[l - 1]);
        }
        for (const BoardKind& kind : plan.kinds(size.first, size.second)) {
            const KindAnalysis& a = analysis(kind);
            const Symmetry symmetry(kind);
            for (uint32_t i = 0; i < a.positionCount(); ++i) {
                const int d = a.distance(i);
                if (!neededPars.count(d)) continue;
                Level level = survey(a, i);
                level.canonical = symmetry.canonical(level.layout);
                level.jitter = hashText(level.layout, seed_ ^ hashText(plan.displayName, 0));
                byPar[d].push_back(std::move(level));
            }
        }
    }
    return pool;
}

bool LevelGenerator::planHolePieces(const PackPlan& plan, const CandidatePool& pool,
                                    SlotPlan& slots, std::string& error) const {
    // Basic Pack's pieces on the hole: the second ball level goes near the middle of the
    // pack, the block levels are spread evenly over the levels that are not fixed.
    slots.countHole = plan.blockOnHole >= 0;
    if (!slots.countHole) return true;
    int fixedBlockOnHole = 0, fixedBallOnHole = 0;
    for (const FixedRow& row : plan.fixedRows) {
        const char c = row.layout[defaultHoleInLayout(plan.sizeOf(row.level).first)];
        fixedBlockOnHole += c == kBlock || c == kSlash;
        fixedBallOnHole += c == kBall;
    }
    auto offered = [&](int l) -> const std::vector<Level>& {
        return candidatesFor(pool, plan.sizeOf(l), slots.parOf[l - 1]);
    };

    if (plan.ballOnHole - fixedBallOnHole == 1) {
        const int middle = plan.levelCount / 2;
        for (int off = 0; off < plan.levelCount && slots.ballHoleLevel < 0; ++off) {
            for (int l : {middle + off, middle - off}) {
                if (l < 1 || l > plan.levelCount || slots.fixedAt.count(l) ||
                    slots.ballHoleLevel >= 0)
                    continue;
                if (ballOnHoleSupply(offered(l)) >= kBallOnHoleSupply) slots.ballHoleLevel = l;
            }
        }
        if (slots.ballHoleLevel < 0) {
            error = std::string(plan.displayName) + ": no level can take the ball on the hole";
            return false;
        }
    } else if (plan.ballOnHole != fixedBallOnHole) {
        error =
            std::string(plan.displayName) + ": only one generated ball-on-hole level is planned";
        return false;
    }

    slots.blockTarget = plan.blockOnHole - fixedBlockOnHole;
    // Block levels go only where the slot's par and board offer a few such positions.
    if (slots.blockTarget > 0) {
        std::vector<int> eligible;
        for (int l = 1; l <= plan.levelCount; ++l) {
            if (slots.fixedAt.count(l) || l == slots.ballHoleLevel) continue;
            if (blockOnHoleSupply(offered(l)) >= kBlockOnHoleSupply) eligible.push_back(l);
        }
        const int n = static_cast<int>(eligible.size());
        for (int k = 0; k < slots.blockTarget && k < n; ++k) {
            slots.blockHoleLevels.insert(eligible[(2 * k + 1) * n / (2 * slots.blockTarget)]);
        }
    }
    return true;
}

void LevelGenerator::placeFixedRows(const PackPlan& plan, const SlotPlan& slots, Placement& placed,
                                    PackResult& result) {
    // Quoted levels are in place before anything is chosen, so their neighbours avoid them.
    placed.chosen.assign(plan.levelCount + 1, Level{});
    placed.filled.assign(plan.levelCount + 1, false);
    for (const FixedRow& row : plan.fixedRows) {
        const auto [w, h] = plan.sizeOf(row.level);
        const KindAnalysis* a = nullptr;
        uint32_t index = 0;
        // planSlots located every fixed row already.
        if (!locate(w, h, row.layout, a, index)) continue;
        Level level = survey(*a, index);
        level.layout = row.layout;
        level.canonical = Symmetry(a->kind()).canonical(row.layout);
        level.fixed = true;
        const int par = slots.parOf[row.level - 1];
        if (level.par != row.par || row.par != par) {
            result.notes.push_back(
                "quoted level " + std::to_string(row.level) + " \"" + row.layout +
                "\" disagrees: quoted par " + std::to_string(row.par) + ", analysed " +
                std::to_string(level.par) + ", histogram slot " + std::to_string(par));
        }
        level.par = row.par;
        placed.chosen[row.level] = level;
        placed.filled[row.level] = true;
    }
}

void LevelGenerator::rankCandidates(CandidatePool& pool, PackResult& result) const {
    for (auto& [size, byPar] : pool) {
        for (auto& [par, candidates] : byPar) {
            std::set<std::string> distinct, mattering;
            for (const Level& c : candidates) {
                distinct.insert(c.canonical);
                if (c.everyPieceMatters) mattering.insert(c.canonical);
            }
            result.supply.push_back(
                std::to_string(size.first) + "x" + std::to_string(size.second) + " par " +
                std::to_string(par) + ": " + std::to_string(distinct.size()) + " positions, " +
                std::to_string(mattering.size()) + " where every piece matters");
            // Best-first by what each can score at most, so a slot's search can stop early.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [par = par](const Level& x, const Level& y) {
                                 return potential(x, par) > potential(y, par);
                             });
        }
    }
}

std::vector<int> LevelGenerator::scarceSlotsFirst(const PackPlan& plan, const SlotPlan& slots,
                                                  const CandidatePool& pool,
                                                  const Placement& placed) const {
    // Scarce slots choose first, so the last levels of a pack, whose par few positions reach,
    // are not crowded out by easier neighbours chosen before them.
    std::vector<int> order;
    for (int l = 1; l <= plan.levelCount; ++l) {
        if (!placed.filled[l]) order.push_back(l);
    }
    auto supply = [&](int l) {
        return candidatesFor(pool, plan.sizeOf(l), slots.parOf[l - 1]).size();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return supply(x) < supply(y); });
    return order;
}

bool LevelGenerator::chooseLevel(int l, const PackPlan& plan, const SlotPlan& slots,
                                 const CandidatePool& pool, Placement& placed, PackResult& result,
                                 std::string& error) {
    const auto [w, h] = plan.sizeOf(l);
    const int par = slots.parOf[l - 1];
    // Which piece, if any, this slot puts on the hole.
    char holeClass = kEmpty;
    if (l == slots.ballHoleLevel) {
        holeClass = kBall;
    } else if (slots.blockHoleLevels.count(l)) {
        holeClass = kBlock;
    }
    auto fitsHole = [&](const Level& c) {
        // Outside Basic Pack the ball starts on the hole only in the quoted rows.
        if (!slots.countHole) return c.onHole != kBall;
        if (holeClass == kBlock) return c.onHole == kBlock || c.onHole == kSlash;
        return c.onHole == holeClass;
    };

    // Levels already in place near this one, with their distance.
    std::vector<std::pair<int, const Level*>> neighbours;
    for (int k = 1; k <= kVarietyWindow; ++k) {
        for (int other : {l - k, l + k}) {
            if (other >= 1 && other <= plan.levelCount && placed.filled[other]) {
                neighbours.push_back({k, &placed.chosen[other]});
            }
        }
    }

    const std::vector<Level>& candidates = candidatesFor(pool, {w, h}, par);
    const Level* best = nullptr;
    int64_t bestScore = 0;
    // The strict pass forbids repeating the first move or a near-identical layout of the
    // nearest levels; only if that leaves nothing does the slot fall back to penalties.
    for (int pass = 0; pass < 2 && best == nullptr; ++pass) {
        const bool strict = pass == 0;
        for (const Level& c : candidates) {
            // Candidates come best-first by what they can score at most, so once that is
            // below the best found nothing later can win.
            if (best != nullptr && potential(c, par) < bestScore) break;
            if (used_.count(c.canonical) || !fitsHole(c)) continue;
            int64_t s = 0;
            if (!scoreAmongNeighbours(c, par, l, neighbours, strict, s)) continue;
            if (best == nullptr || s > bestScore || (s == bestScore && c.layout < best->layout)) {
                best = &c;
                bestScore = s;
            }
        }
        if (best != nullptr && !strict) {
            result.notes.push_back("level " + std::to_string(l) +
                                   " repeats a first move or a near-identical layout");
        }
    }
    if (best == nullptr) {
        error = std::string(plan.displayName) + ": no candidate for level " + std::to_string(l) +
                " (par " + std::to_string(par) + ", " + std::to_string(w) + "x" +
                std::to_string(h) + ", hole '" + holeClass + "')";
        return false;
    }
    if (holeClass == kBlock) ++placed.blockPlaced;
    used_.insert(best->canonical);
    placed.chosen[l] = *best;
    placed.filled[l] = true;
    return true;
}

std::string LevelGenerator::source() const {
    std::ostringstream out;
    out << "// Level tables of the puzzle catalogue. GENERATED FILE: do not edit by hand.\n"
        << "// clang-format off\n"
        << "// Written by tobirando-levelgen (tools/levelgen); to regenerate, from the repository "
           "root:\n"
        << "//   cmake --build build --target tobirando-levelgen && "
           "build/tools/levelgen/tobirando-levelgen game/puzzle/LevelTables.cpp\n"
        << "#include \"game/puzzle/LevelTables.h\"\n";
    for (const PackResult& pack : packs_) {
        out << "\n// " << pack.plan->displayName << ": " << pack.levels.size() << " levels.\n"
            << "const LevelEntry " << pack.plan->tableName << "[] = {\n";
        int number = 0;
        for (const Level& level : pack.levels) {
            out << "    {" << level.par << ", " << level.width << ", " << level.height << ", \""
                << level.layout << "\"},  // " << ++number << "\n";
        }
        out << "    {0, 0, 0, nullptr},\n};\n";
    }
    out << "// clang-format on\n";
    return out.str();
}

std::string LevelGenerator::report(bool verbose) const {
    std::ostringstream out;
    for (const PackResult& pack : packs_) {
        writeFigures(out, pack);
        writePieceMixes(out, pack);
        writeNotes(out, pack);
        if (verbose) writeLevels(out, pack);
    }
    return out.str();
}

LevelGenerator::PackFigures LevelGenerator::measure(const std::vector<Level>& levels) {
    PackFigures f;
    std::set<std::pair<int, int>> hints;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        f.everyPieceMatters += level.everyPieceMatters;
        f.ballFirst += level.ballFirst;
        f.onHole += level.onHole != kEmpty;
        f.ballOnHole += level.onHole == kBall;
        const uint32_t s = level.solutions;
        ++f.solutions[s <= 1 ? 0 : s == 2 ? 1 : s <= 4 ? 2 : 3];
        hints.insert({level.hintFrom, level.hintTo});
        if (i > 0) {
            const Level& prev = levels[i - 1];
            if (sameBoard(prev, level)) {
                f.sameHintRuns += sameFirstMove(prev, level);
                f.fewestDiffering =
                    std::min(f.fewestDiffering, differingCells(prev.layout, level.layout));
            }
        }
        bool repeatsMove = false, resembles = false;
        for (size_t k = 1; k <= kReportWindow && k <= i; ++k) {
            const Level& earlier = levels[i - k];
            if (!sameBoard(earlier, level)) continue;
            repeatsMove = repeatsMove || sameFirstMove(earlier, level);
            resembles = resembles || differingCells(earlier.layout, level.layout) < kNearIdentical;
        }
        f.nearMoveRepeats += repeatsMove;
        f.nearLookAlikes += resembles;
    }
    f.distinctHints = static_cast<int>(hints.size());
    return f;
}

void LevelGenerator::writeFigures(std::ostream& out, const PackResult& pack) {
    const PackFigures f = measure(pack.levels);
    const size_t n = pack.levels.size();
    out << pack.plan->displayName << ": " << n << " levels\n"
        << "  every piece matters: " << f.everyPieceMatters << " of " << n << "\n"
        << "  shortest solutions: 1: " << f.solutions[0] << ", 2: " << f.solutions[1]
        << ", 3-4: " << f.solutions[2] << ", 5+: " << f.solutions[3] << "\n"
        << "  a shortest solution may start with the ball: " << f.ballFirst << " of " << n << "\n"
        << "  distinct first hint moves: " << f.distinctHints
        << ", consecutive levels sharing it: " << f.sameHintRuns
        << ", fewest cells differing between consecutive levels: " << f.fewestDiffering << "\n"
        << "  within three levels: first move repeated " << f.nearMoveRepeats
        << " times, near-identical layout " << f.nearLookAlikes << " times\n"
        << "  piece on the hole at the start: " << f.onHole << " (ball: " << f.ballOnHole << ")\n";
}

void LevelGenerator::writePieceMixes(std::ostream& out, const PackResult& pack) {
    std::map<int, int> mixes;
    for (const Level& level : pack.levels)
        ++mixes[level.pieces * 10 + level.slashes];
    out << "  pieces:";
    for (const auto& [key, count] : mixes) {
        out << " " << key / 10 - key % 10 << "B" << key % 10 << "S: " << count;
    }
    out << "\n";
}

void LevelGenerator::writeNotes(std::ostream& out, const PackResult& pack) {
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        const Level& level = pack.levels[i];
        if (level.fixed && !level.everyPieceMatters) {
            out << "  quoted level " << i + 1 << " has a piece that does not matter\n";
        }
    }
    for (const std::string& note : pack.notes) {
        out << "  NOTE: " << note << "\n";
    }
}

void LevelGenerator::writeLevels(std::ostream& out, const PackResult& pack) {
    for (const std::string& line : pack.supply)
        out << "  supply " << line << "\n";
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        const Level& level = pack.levels[i];
        out << "    " << i + 1 << "\t" << level.par << "\t" << level.layout << "\tepm "
            << level.everyPieceMatters << "\tsolutions " << level.solutions << "\tballFirst "
            << level.ballFirst << "\thint " << level.hintFrom << "-" << level.hintTo << "\n";
    }
}
