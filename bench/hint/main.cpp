// Times the fast hint against the plain iterative-deepening search and prints their ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/KindAnalysis.h"
#include "tools/reference/BaselineHint.h"
#include "tools/reference/QuotedLevels.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times two hint searches on the same positions and checks that they give the same move. Positions
// come from level starts, from a walk over the moves reachable from each start, and from scans of
// whole board kinds for those beyond the hint's depth. Each set goes through runGroup(), which
// prepares the fast solver's tables before it times a hint, then prints medians, worst cases and
// ratios. A differing answer makes the process exit with 1, while a missed speed target is only
// printed.
struct Position {
    std::string name;
    BoardGrid grid;
};

struct Timing {
    double fast = 0;      // microseconds
    double baseline = 0;  // microseconds
};

// With three runs a single slow one drops out: 5, 6 and 90 us give 6.
constexpr int kRepeats = 3;

// An even count averages the middle two, so 1, 2, 3, 10 give 2.5. The list must not be empty, as n
// / 2 - 1 would wrap round; runGroup() returns early for that reason.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Callers store the answer in a variable outside the callable, which makes it available after the
// timing.
template <typename F>
double timeOnce(F&& f) {
    const Clock::time_point start = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Each position is timed kRepeats times by each method, taking the median, so a scheduler hiccup
// on this shared machine does not count as the position's time.
Timing timePosition(HintSolver& fast, BaselineHint& baseline, const Position& p, int& mismatches) {
    Move fastMove;
    Move baselineMove;
    std::vector<double> f;
    std::vector<double> b;
    // The two methods take turns within each repeat, so a slow spell of the machine tends to touch
    // both rather than one.
    for (int r = 0; r < kRepeats; ++r) {
        f.push_back(timeOnce([&] { fastMove = fast.findHint(p.grid); }));
        b.push_back(timeOnce([&] { baselineMove = baseline.findHint(p.grid); }));
    }
    // Each repeat overwrites the moves, so the last answers are the ones compared. A position
    // therefore adds at most one mismatch, whatever kRepeats is.
    if (fastMove != baselineMove) {
        ++mismatches;
        std::printf("  MISMATCH %s: fast {%d, %d, %d}, baseline {%d, %d, %d}\n", p.name.c_str(),
                    fastMove.from, fastMove.to, fastMove.via, baselineMove.from, baselineMove.to,
                    baselineMove.via);
    }
    return Timing{median(f), median(b)};
}

// Builds the tables first (timed, reported apart), then times every hint.
bool runGroup(const char* title, const std::vector<Position>& positions) {
    std::printf("group %s: %zu positions\n", title, positions.size());
    // Nothing to compare counts as a pass, and the medians and max_element calls below need at
    // least one value.
    if (positions.empty()) return true;
    HintSolver fast;
    for (const Position& p : positions) {
        // A changed count shows that prepare() built a table. A later position of a kind already
        // met leaves the count alone and prints nothing.
        const std::size_t before = fast.tableCount();
        const double us = timeOnce([&] { fast.prepare(p.grid); });
        if (fast.tableCount() != before) {
            BoardKind kind;
            if (BoardKind::ofGrid(p.grid, kind)) {
                std::printf("  table of %s built in %.1f ms (once per kind)\n",
                            kind.describe().c_str(), us / 1000);
            }
        }
    }
    BaselineHint baseline;
    int mismatches = 0;
    std::vector<double> fastTimes;
    std::vector<double> baselineTimes;
    std::vector<double> ratios;
    for (const Position& p : positions) {
        const Timing t = timePosition(fast, baseline, p, mismatches);
        fastTimes.push_back(t.fast);
        baselineTimes.push_back(t.baseline);
        // The floor of 0.001 us avoids dividing by zero when the clock does not advance during a
        // very short hint.
        ratios.push_back(t.baseline / std::max(t.fast, 1e-3));
    }
    const double fastWorst = *std::max_element(fastTimes.begin(), fastTimes.end());
    const double baselineWorst = *std::max_element(baselineTimes.begin(), baselineTimes.end());
    const double fastMedian = median(fastTimes);
    const double baselineMedian = median(baselineTimes);
    std::printf("  fast     median %10.1f us  worst %10.1f us\n", fastMedian, fastWorst);
    std::printf("  baseline median %10.1f us  worst %10.1f us\n", baselineMedian, baselineWorst);
    // The first two figures divide one summary by another, and the two worst times may belong to
    // different positions. Only the last figure compares both methods on the same position.
    std::printf("  ratio    median %10.1fx    worst %10.1fx   smallest per position %.1fx\n",
                baselineMedian / fastMedian, baselineWorst / fastWorst,
                *std::min_element(ratios.begin(), ratios.end()));
    // Times are in microseconds, so 1000 is the 1 ms limit.
    const bool fastEnough = fastWorst <= 1000;
    // Both the median and the worst case must reach 20x: 50x on the median with 15x on the worst
    // prints NO.
    const bool ratioMet = baselineMedian / fastMedian >= 20 && baselineWorst / fastWorst >= 20;
    std::printf("  every hint <= 1 ms: %s; >= 20x faster: %s; answers differ: %d\n",
                fastEnough ? "yes" : "NO", ratioMet ? "yes" : "NO", mismatches);
    // The speed verdicts above do not affect the result, so a loaded machine cannot fail the run.
    return mismatches == 0;
}

BoardGrid load(int width, int height, const char* layout) {
    BoardGrid grid;
    grid.loadLevel(width, height, layout);
    return grid;
}

// Whole-kind analyses with their moves, one per kind met.
const KindAnalysis* analysisOf(const BoardGrid& grid) {
    // Kept until the process ends, so levels of one kind share an analysis and the returned
    // pointer stays valid. The description is the key, so it has to tell kinds apart.
    static std::map<std::string, std::unique_ptr<KindAnalysis>> cache;
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return nullptr;
    std::unique_ptr<KindAnalysis>& entry = cache[kind.describe()];
    // The moves are kept because farthest() walks them.
    if (!entry) entry = std::make_unique<KindAnalysis>(kind, true);
    return entry.get();
}

// Positions reachable from a level's start that lie farthest from a win: those of the largest
// finite distance, then those that can never win, at most `limit`.
std::vector<Position> farthest(const std::string& name, const BoardGrid& start, std::size_t limit) {
    const KindAnalysis* analysis = analysisOf(start);
    uint32_t first = 0;
    // A start without a kind, or without an index in its analysis, yields no position, and that
    // level is absent from the group.
    if (!analysis || !analysis->indexOf(start, first)) return {};
    std::vector<char> seen(analysis->positionCount(), 0);
    // Serves as both the work list and the record of what was reached. Positions are marked when
    // pushed, so each enters once and the walk ends even where moves lead back.
    std::vector<uint32_t> queue{first};
    seen[first] = 1;
    // An index is used because push_back may reallocate the vector during the walk, which would
    // invalidate iterators.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        for (const uint32_t* e = analysis->movesBegin(queue[head]);
             e != analysis->movesEnd(queue[head]); ++e) {
            // An entry carries a win flag beside the target's index; left in, the flag would spoil
            // the lookup in seen.
            const uint32_t next = *e & ~KindAnalysis::kWinBit;
            if (!seen[next]) {
                seen[next] = 1;
                queue.push_back(next);
            }
        }
    }
    uint16_t far = 0;
    for (uint32_t i : queue) {
        const uint16_t d = analysis->distance(i);
        // kNoWin is a marker, not a distance, and must not count as the largest.
        if (d != KindAnalysis::kNoWin) far = std::max(far, d);
    }
    std::vector<Position> result;
    // The first pass takes the largest finite distance, the second the positions without a win.
    // For distances 3, 9, none, 9 and a limit of 3 the result is both nines, then the none; a
    // limit of 1 keeps just the first nine.
    for (const bool hopelessToo : {false, true}) {
        for (uint32_t i : queue) {
            const uint16_t d = analysis->distance(i);
            if (result.size() < limit && (hopelessToo ? d == KindAnalysis::kNoWin : d == far)) {
                const std::string distance = d == KindAnalysis::kNoWin ? "none" : std::to_string(d);
                result.push_back(
                    Position{name + " reachable " + analysis->layoutAt(i) + " distance " + distance,
                             analysis->gridAt(i)});
            }
        }
    }
    return result;
}

// Positions of a kind whose distance exceeds the hint's depth (or is none), spread evenly over
// the kind, at most `limit`.
std::vector<Position> hopeless(const BoardKind& kind, std::size_t limit, std::size_t& total) {
    const KindAnalysis analysis(kind, false);
    std::vector<uint32_t> found;
    for (uint32_t i = 0; i < analysis.positionCount(); ++i) {
        // One comparison covers both cases because kNoWin is greater than maxHintDepth; that order
        // has to hold.
        if (analysis.distance(i) > maxHintDepth) found.push_back(i);
    }
    // Set before thinning out, so the caller can print the full count although at most `limit`
    // positions come back.
    total = found.size();
    std::vector<Position> result;
    // 95 found with a limit of 10 gives a stride of 9, taking 0, 9, up to 81. With 7 found the
    // division gives 0, and the floor of 1 then takes all seven instead of repeating the first.
    for (std::size_t k = 0; k < found.size() && result.size() < limit;
         k += std::max<std::size_t>(1, found.size() / limit)) {
        result.push_back(Position{kind.describe() + " " + analysis.layoutAt(found[k]),
                                  analysis.gridAt(found[k])});
    }
    return result;
}

}  // namespace

// The whole-kind analysis of the largest kinds the packs use, as the level generator runs it.
void timeAnalyser() {
    const BoardKind kinds[] = {
        BoardKind::plain(5, 5, 4, 0),
        BoardKind::plain(5, 5, 1, 2),
        BoardKind::plain(5, 5, 2, 1),
        BoardKind::withWalls(5, 5, {11, 31}, 4, 0),
    };
    for (const BoardKind& kind : kinds) {
        std::vector<double> withMoves;
        std::vector<double> distancesOnly;
        uint32_t count = 0;
        uint16_t far = 0;
        for (int r = 0; r < 3; ++r) {
            // The analysis is destroyed inside the timed callable, so freeing its memory counts
            // too, and the figures printed later are copied out first.
            withMoves.push_back(timeOnce([&] {
                const KindAnalysis analysis(kind, true);
                count = analysis.positionCount();
                far = analysis.maxDistance();
            }));
            distancesOnly.push_back(timeOnce([&] { const KindAnalysis analysis(kind, false); }));
        }
        std::printf(
            "analyser %s: %u positions, largest distance %u, %.1f ms with moves kept, "
            "%.1f ms distances only (median of 3)\n",
            kind.describe().c_str(), count, far, median(withMoves) / 1000,
            median(distancesOnly) / 1000);
    }
}

int main() {
    timeAnalyser();
    bool ok = true;
    std::vector<Position> starts;
    for (const QuotedLevel& level : kQuotedLevels) {
        starts.push_back(Position{level.name, load(level.width, level.height, level.layout)});
    }
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo* pack = Catalogue::pack(p);
        const int count = Catalogue::levelCount(pack->levelTable);
        for (int i = 0; i < count; ++i) {
            BoardGrid grid;
            grid.loadLevel(pack->levelTable[i]);
            starts.push_back(
                Position{std::string(pack->displayName) + " " + std::to_string(i + 1), grid});
        }
    }
    // &= does not short-circuit, so the later groups still run and report after a mismatch here.
    ok &= runGroup("a (starting positions: 14 quoted levels and every catalogue level)", starts);

    // One farthest position per level keeps the plain search's share of the run bearable.
    std::vector<Position> far;
    for (const Position& p : starts) {
        // farthest() returns a temporary that lives as long as the loop, so its positions can be
        // moved out.
        for (Position& q : farthest(p.name, p.grid, 1))
            far.push_back(std::move(q));
    }
    ok &= runGroup("b (per level, a reachable position farthest from a win)", far);

    // 5x5 boards with five pieces: the ball and four blocks or slashes, on the packs' boards.
    const std::vector<int> fourCorners = {7, 11, 31, 35};
    const std::vector<int> twoCorners = {11, 31};
    const BoardKind fivePieceKinds[] = {
        BoardKind::plain(5, 5, 4, 0),
        BoardKind::plain(5, 5, 3, 1),
        BoardKind::plain(5, 5, 2, 2),
        BoardKind::plain(5, 5, 1, 3),
        BoardKind::withWalls(5, 5, fourCorners, 4, 0),
        BoardKind::withWalls(5, 5, twoCorners, 4, 0),
    };
    std::vector<Position> none;
    for (const BoardKind& kind : fivePieceKinds) {
        // Filled in by hopeless() when the loop below starts, hence ready for the printf after it.
        std::size_t total = 0;
        for (Position& p : hopeless(kind, 10, total))
            none.push_back(std::move(p));
        std::printf("kind %s: %zu positions without a solution within %d\n",
                    kind.describe().c_str(), total, maxHintDepth);
    }
    // An empty list prints its zero count and passes.
    ok &= runGroup("c (5x5, five pieces, no solution within 13)", none);

    // Those kinds have no such position, so the hopeless case is timed on sparser 5x5 boards.
    std::vector<Position> sparse;
    const BoardKind sparseKinds[] = {
        BoardKind::plain(5, 5, 1, 0),
        BoardKind::plain(5, 5, 0, 2),
        BoardKind::withWalls(5, 5, {10, 13, 16, 34}, 1, 0),
    };
    for (const BoardKind& kind : sparseKinds) {
        std::size_t total = 0;
        for (Position& p : hopeless(kind, 10, total))
            sparse.push_back(std::move(p));
        std::printf("kind %s: %zu positions without a solution within %d\n",
                    kind.describe().c_str(), total, maxHintDepth);
    }
    ok &= runGroup("c' (5x5, fewer pieces, no solution within 13)", sparse);
    return ok ? 0 : 1;
}
