// Every level of the catalogue solved at par through the play model, built by the page's
// compiler and C++ library and run under Node (the web tests run it; see tests/web).
#include <chrono>
#include <cstdio>
#include <optional>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/DirectHintSearch.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/LevelPlay.h"
#include "game/puzzle/PositionSolver.h"

namespace {

// The direction that makes `m` from its start cell; nothing when none does.
std::optional<Direction> directionOf(const BoardGrid& grid, const Move& m) {
    for (Direction d : kDirections) {
        if (grid.slide(m.from, d) == m) return d;
    }
    return std::nullopt;
}

// Plays the level's shortest solution (found by the independent breadth-first search) as a
// player would, one push at a time, each reported shown; false, after a line that says why, when
// the level does not end solved with three stars at its par.
bool solveAtPar(const PackInfo& pack, int index) {
    const LevelEntry& level = pack.levelTable[index];
    LevelPlay play([](const BoardGrid& grid) { return findHint(grid); });
    if (!play.start(level)) {
        std::printf("FAIL %s level %d: the model refused to start it\n", pack.displayName,
                    index + 1);
        return false;
    }
    const PositionSolution solution = solvePosition(play.grid());
    if (!solution.solvable || static_cast<int>(solution.moves.size()) != level.par) {
        std::printf("FAIL %s level %d: shortest solution %zu moves, par %d\n", pack.displayName,
                    index + 1, solution.moves.size(), level.par);
        return false;
    }
    for (const Move& m : solution.moves) {
        const std::optional<Direction> d = directionOf(play.grid(), m);
        const std::optional<Move> made = d ? play.play(m.from, *d) : std::nullopt;
        if (!made || *made != m) {
            std::printf("FAIL %s level %d: the model did not make move %d->%d\n", pack.displayName,
                        index + 1, m.from, m.to);
            return false;
        }
        if (play.moveShown(*made)) play.sinkShown();
    }
    if (play.phase() != LevelPlay::Phase::Solved || play.moveCount() != level.par ||
        play.stars() != 3) {
        std::printf("FAIL %s level %d: not solved with three stars after %d moves\n",
                    pack.displayName, index + 1, play.moveCount());
        return false;
    }
    return true;
}

// The first level of the pack solved by hints alone, as the hint button plays them.
bool solveByHints(const PackInfo& pack) {
    const LevelEntry& level = pack.levelTable[0];
    LevelPlay play([](const BoardGrid& grid) { return findHint(grid); });
    play.start(level);
    for (int i = 0; i < level.par && !play.isWon(); ++i) {
        const std::optional<Move> made = play.hint(1);
        if (!made) break;
        if (play.moveShown(*made)) play.sinkShown();
    }
    if (play.phase() != LevelPlay::Phase::Solved || play.stars() != 3) {
        std::printf("FAIL %s level 1: hints did not solve it at par\n", pack.displayName);
        return false;
    }
    return true;
}

}  // namespace

int main() {
    int solved = 0;
    int failed = 0;
    double slowestDirectMs = 0;
    const char* slowestWhere = "";
    int slowestLevel = 0;
    DirectHintSearch direct;
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        const int levels = Catalogue::levelCount(pack.levelTable);
        int packSolved = 0;
        for (int i = 0; i < levels; ++i) {
            if (solveAtPar(pack, i)) {
                ++packSolved;
            } else {
                ++failed;
            }
            // The hint a page answers while its table is not built yet: the direct search.
            BoardGrid grid;
            grid.loadLevel(pack.levelTable[i]);
            const auto start = std::chrono::steady_clock::now();
            (void)direct.firstMove(grid, maxHintDepth);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (ms > slowestDirectMs) {
                slowestDirectMs = ms;
                slowestWhere = pack.displayName;
                slowestLevel = i + 1;
            }
        }
        if (!solveByHints(pack)) ++failed;
        solved += packSolved;
        std::printf("%s: %d of %d levels solved at par\n", pack.displayName, packSolved, levels);
    }
    std::printf("slowest direct hint search from a level's start: %.1f ms (%s level %d)\n",
                slowestDirectMs, slowestWhere, slowestLevel);
    std::printf("%d passed, %d failed\n", solved, failed);
    return failed == 0 && solved == 818 ? 0 : 1;
}
