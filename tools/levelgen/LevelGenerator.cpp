// Level selection: every position of every board kind is analysed, then each slot of a pack
// takes the best unused candidate of its par and board.
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/CellChar.h"
#include "tools/levelgen/Symmetry.h"

using namespace CellChar;

namespace {

constexpr uint32_t kSolutionCap = 1000000000u;
// How many levels on either side of a slot are compared with its candidates for variety.
constexpr int kVarietyWindow = 6;
// Layouts differing in fewer cells than this count as near-identical.
constexpr int kNearIdentical = 5;
// Within this distance a repeat is not allowed at all while anything else is left.
constexpr int kStrictWindow = 1;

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

// Random share of a candidate's score: enough to vary layouts, too little to trade away a
// piece that matters or a unique solution.
constexpr int64_t kJitter = 150;

int log2Floor(uint32_t v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

// Layout text index of a grid cell of a width x height board.
int layoutIndexOf(int width, int height, int cell) {
    const int stride = width + 1;
    return (height - cell / stride) * width + cell % stride - 1;
}

// The most a candidate can score at a slot of this par: variety only takes away from it.
int64_t potential(const LevelGenerator::Level& c, int par) {
    int64_t s = kJitter - 1;
    if (c.everyPieceMatters) s += 1000;
    s -= 200 * log2Floor(c.solutions);
    if (!c.ballFirst) s += par >= 3 ? 300 : 100;
    return s;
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
    // Par of every slot, from the histogram in order.
    std::vector<int> parOf;
    for (const auto& [par, n] : plan.parHistogram)
        parOf.insert(parOf.end(), n, par);
    if (static_cast<int>(parOf.size()) != plan.levelCount) {
        error = std::string(plan.displayName) + ": histogram does not add up to the level count";
        return false;
    }
    std::map<int, const FixedRow*> fixedAt;
    for (const FixedRow& row : plan.fixedRows)
        fixedAt[row.level] = &row;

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

    // Candidates of every board size of the pack, grouped by par; only pars the pack needs.
    std::map<std::pair<int, int>, std::map<int, std::vector<Level>>> pool;
    for (int level = 1; level <= plan.levelCount; ++level) {
        const auto size = plan.sizeOf(level);
        if (pool.count(size)) continue;
        auto& byPar = pool[size];
        std::set<int> neededPars;
        for (int l = 1; l <= plan.levelCount; ++l) {
            if (plan.sizeOf(l) == size) neededPars.insert(parOf[l - 1]);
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

    // Basic Pack's pieces on the hole: the second ball level goes near the middle of the
    // pack, the block levels are spread evenly over the levels that are not fixed.
    const bool countHole = plan.blockOnHole >= 0;
    int fixedBlockOnHole = 0, fixedBallOnHole = 0;
    for (const FixedRow& row : plan.fixedRows) {
        const char c = row.layout[defaultHoleInLayout(plan.sizeOf(row.level).first)];
        fixedBlockOnHole += c == kBlock || c == kSlash;
        fixedBallOnHole += c == kBall;
    }
    int ballHoleLevel = -1;
    if (countHole && plan.ballOnHole - fixedBallOnHole == 1) {
        const int middle = plan.levelCount / 2;
        for (int off = 0; off < plan.levelCount && ballHoleLevel < 0; ++off) {
            for (int l : {middle + off, middle - off}) {
                if (l < 1 || l > plan.levelCount || fixedAt.count(l) || ballHoleLevel >= 0)
                    continue;
                int offered = 0;
                for (const Level& c : pool[plan.sizeOf(l)][parOf[l - 1]]) {
                    offered += c.onHole == kBall && c.everyPieceMatters;
                }
                if (offered >= 10) ballHoleLevel = l;
            }
        }
        if (ballHoleLevel < 0) {
            error = std::string(plan.displayName) + ": no level can take the ball on the hole";
            return false;
        }
    } else if (countHole && plan.ballOnHole != fixedBallOnHole) {
        error =
            std::string(plan.displayName) + ": only one generated ball-on-hole level is planned";
        return false;
    }
    const int blockTarget = countHole ? plan.blockOnHole - fixedBlockOnHole : 0;
    // Block levels go only where the slot's par and board offer a few such positions.
    std::set<int> blockHoleLevels;
    if (blockTarget > 0) {
        std::vector<int> eligible;
        for (int l = 1; l <= plan.levelCount; ++l) {
            if (fixedAt.count(l) || l == ballHoleLevel) continue;
            int offered = 0;
            for (const Level& c : pool[plan.sizeOf(l)][parOf[l - 1]]) {
                offered += c.onHole == kBlock || c.onHole == kSlash;
            }
            if (offered >= 40) eligible.push_back(l);
        }
        const int n = static_cast<int>(eligible.size());
        for (int k = 0; k < blockTarget && k < n; ++k) {
            blockHoleLevels.insert(eligible[(2 * k + 1) * n / (2 * blockTarget)]);
        }
    }
    int blockPlaced = 0;

    // chosen[l] is level l (from 1); quoted levels are in place before anything is chosen.
    std::vector<Level> chosen(plan.levelCount + 1);
    std::vector<bool> filled(plan.levelCount + 1, false);
    for (const FixedRow& row : plan.fixedRows) {
        const auto [w, h] = plan.sizeOf(row.level);
        const KindAnalysis* a = nullptr;
        uint32_t index = 0;
        if (!locate(w, h, row.layout, a, index)) return false;
        Level level = survey(*a, index);
        level.layout = row.layout;
        level.canonical = Symmetry(a->kind()).canonical(row.layout);
        level.fixed = true;
        const int par = parOf[row.level - 1];
        if (level.par != row.par || row.par != par) {
            result.notes.push_back(
                "quoted level " + std::to_string(row.level) + " \"" + row.layout +
                "\" disagrees: quoted par " + std::to_string(row.par) + ", analysed " +
                std::to_string(level.par) + ", histogram slot " + std::to_string(par));
        }
        level.par = row.par;
        chosen[row.level] = level;
        filled[row.level] = true;
    }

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
            std::stable_sort(candidates.begin(), candidates.end(),
                             [par = par](const Level& x, const Level& y) {
                                 return potential(x, par) > potential(y, par);
                             });
        }
    }

    // Scarce slots choose first, so the last levels of a pack, whose par few positions reach,
    // are not crowded out by easier neighbours chosen before them.
    std::vector<int> order;
    for (int l = 1; l <= plan.levelCount; ++l) {
        if (!filled[l]) order.push_back(l);
    }
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return pool[plan.sizeOf(x)][parOf[x - 1]].size() <
               pool[plan.sizeOf(y)][parOf[y - 1]].size();
    });

    for (int l : order) {
        const auto [w, h] = plan.sizeOf(l);
        const int par = parOf[l - 1];
        // Which piece, if any, this slot puts on the hole.
        char holeClass = kEmpty;
        bool holeFree = !countHole;
        if (l == ballHoleLevel) {
            holeClass = kBall;
        } else if (blockHoleLevels.count(l)) {
            holeClass = kBlock;
        }

        // Levels already in place near this one, with their distance.
        std::vector<std::pair<int, const Level*>> neighbours;
        for (int k = 1; k <= kVarietyWindow; ++k) {
            for (int other : {l - k, l + k}) {
                if (other >= 1 && other <= plan.levelCount && filled[other]) {
                    neighbours.push_back({k, &chosen[other]});
                }
            }
        }
        const std::vector<Level>& candidates = pool[{w, h}][par];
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
                if (used_.count(c.canonical)) continue;
                if (holeFree) {
                    // Outside Basic Pack the ball starts on the hole only in the quoted rows.
                    if (c.onHole == kBall) continue;
                } else if (holeClass == kBlock ? (c.onHole != kBlock && c.onHole != kSlash)
                                               : c.onHole != holeClass) {
                    continue;
                }
                int64_t s = potential(c, par) - (kJitter - 1);
                bool rejected = false;
                int samePieces = 0;
                for (const auto& [k, near] : neighbours) {
                    const Level& r = *near;
                    if (k <= 2 && r.pieces == c.pieces) ++samePieces;
                    if (r.width != c.width || r.height != c.height) continue;
                    const bool sameMove = r.hintFrom == c.hintFrom && r.hintTo == c.hintTo;
                    const bool alike = differingCells(r.layout, c.layout) < kNearIdentical;
                    if (strict && k <= kStrictWindow && (sameMove || alike)) rejected = true;
                    if (sameMove) s -= 1000 / k;
                    if (alike) s -= 1000 / k;
                    if (r.layout.find(kBall) == c.layout.find(kBall)) s -= 120 / k;
                }
                if (rejected) continue;
                s -= 50 * samePieces;
                s += static_cast<int64_t>(mix(c.jitter ^ static_cast<uint64_t>(l)) % kJitter);
                if (best == nullptr || s > bestScore ||
                    (s == bestScore && c.layout < best->layout)) {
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
            error = std::string(plan.displayName) + ": no candidate for level " +
                    std::to_string(l) + " (par " + std::to_string(par) + ", " + std::to_string(w) +
                    "x" + std::to_string(h) + ", hole '" + holeClass + "')";
            return false;
        }
        if (holeClass == kBlock) ++blockPlaced;
        used_.insert(best->canonical);
        chosen[l] = *best;
        filled[l] = true;
    }
    result.levels.assign(chosen.begin() + 1, chosen.end());
    if (countHole && blockPlaced != blockTarget) {
        error = std::string(plan.displayName) + ": placed " + std::to_string(blockPlaced) +
                " block-on-hole levels instead of " + std::to_string(blockTarget);
        return false;
    }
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
        int epm = 0, ballFirst = 0, onHole = 0, ballOnHole = 0, sameHintRuns = 0;
        int nearMoveRepeats = 0, nearLookAlikes = 0;
        int solutions[4] = {0, 0, 0, 0};  // 1, 2, 3-4, 5 or more
        std::set<std::pair<int, int>> hints;
        int minDiff = 1000;
        for (size_t i = 0; i < pack.levels.size(); ++i) {
            const Level& level = pack.levels[i];
            epm += level.everyPieceMatters;
            ballFirst += level.ballFirst;
            onHole += level.onHole != kEmpty;
            ballOnHole += level.onHole == kBall;
            const uint32_t s = level.solutions;
            ++solutions[s <= 1 ? 0 : s == 2 ? 1 : s <= 4 ? 2 : 3];
            hints.insert({level.hintFrom, level.hintTo});
            if (i > 0) {
                const Level& prev = pack.levels[i - 1];
                if (prev.width == level.width && prev.height == level.height) {
                    sameHintRuns += prev.hintFrom == level.hintFrom && prev.hintTo == level.hintTo;
                    minDiff = std::min(minDiff, differingCells(prev.layout, level.layout));
                }
            }
            bool repeatsMove = false, resembles = false;
            for (size_t k = 1; k <= 3 && k <= i; ++k) {
                const Level& earlier = pack.levels[i - k];
                if (earlier.width != level.width || earlier.height != level.height) continue;
                repeatsMove = repeatsMove || (earlier.hintFrom == level.hintFrom &&
                                              earlier.hintTo == level.hintTo);
                resembles =
                    resembles || differingCells(earlier.layout, level.layout) < kNearIdentical;
            }
            nearMoveRepeats += repeatsMove;
            nearLookAlikes += resembles;
        }
        const size_t n = pack.levels.size();
        out << pack.plan->displayName << ": " << n << " levels\n"
            << "  every piece matters: " << epm << " of " << n << "\n"
            << "  shortest solutions: 1: " << solutions[0] << ", 2: " << solutions[1]
            << ", 3-4: " << solutions[2] << ", 5+: " << solutions[3] << "\n"
            << "  a shortest solution may start with the ball: " << ballFirst << " of " << n << "\n"
            << "  distinct first hint moves: " << hints.size()
            << ", consecutive levels sharing it: " << sameHintRuns
            << ", fewest cells differing between consecutive levels: " << minDiff << "\n"
            << "  within three levels: first move repeated " << nearMoveRepeats
            << " times, near-identical layout " << nearLookAlikes << " times\n"
            << "  piece on the hole at the start: " << onHole << " (ball: " << ballOnHole << ")\n";
        std::map<int, int> mixes;
        for (const Level& level : pack.levels)
            ++mixes[level.pieces * 10 + level.slashes];
        out << "  pieces:";
        for (const auto& [key, count] : mixes) {
            out << " " << key / 10 - key % 10 << "B" << key % 10 << "S: " << count;
        }
        out << "\n";
        for (size_t i = 0; i < pack.levels.size(); ++i) {
            const Level& level = pack.levels[i];
            if (level.fixed && !level.everyPieceMatters) {
                out << "  quoted level " << i + 1 << " has a piece that does not matter\n";
            }
        }
        for (const std::string& note : pack.notes) {
            out << "  NOTE: " << note << "\n";
        }
        if (verbose) {
            for (const std::string& line : pack.supply)
                out << "  supply " << line << "\n";
            for (size_t i = 0; i < pack.levels.size(); ++i) {
                const Level& level = pack.levels[i];
                out << "    " << i + 1 << "\t" << level.par << "\t" << level.layout << "\tepm "
                    << level.everyPieceMatters << "\tsolutions " << level.solutions
                    << "\tballFirst " << level.ballFirst << "\thint " << level.hintFrom << "-"
                    << level.hintTo << "\n";
            }
        }
    }
    return out.str();
}
