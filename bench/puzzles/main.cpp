// Times puzzle generation: the first puzzle of a family with its tables built from nothing,
// later puzzles once the tables exist, and the longest slice of a table built in steps.
// Built for the desktop (puzzle_bench) and for the page (tobirando-puzzle-bench.js, run under
// Node with the page's compiler and C++ library).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/puzzle/PuzzleGenerator.h"
#include "game/puzzle/PuzzleRandom.h"
#include "game/puzzle/PuzzleTables.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int kSeeds = 40;
// Positions' worth of a table built per step, as a screen builds it between frames.
constexpr uint32_t kStepWork = 4096;

}  // namespace

int main() {
    double worstFirst = 0, worstLater = 0, worstStep = 0;
    std::vector<double> later;
    std::printf("family      first (ms, tables included)   later (ms: median, worst)\n");
    for (int f = 0; f < kBoardFamilyCount; ++f) {
        const BoardFamily family = BoardFamilies::at(f);
        double familyFirst = 0;
        std::vector<double> familyLater;
        for (int d = 0; d < kDifficultyCount; ++d) {
            const Difficulty difficulty = Difficulties::at(d);
            // From nothing: every table the puzzle needs is built inside the timing.
            {
                PuzzleTables fresh;
                const Clock::time_point start = Clock::now();
                PuzzleGenerator::generate(family, difficulty, PuzzleRandom::mix(d), fresh);
                familyFirst = std::max(familyFirst, msSince(start));
            }
            // Tables built in steps, as the game's screen does, then timed puzzles on them.
            PuzzleTables tables;
            for (int s = 0; s < kSeeds; ++s) {
                const PuzzleGenerator::Plan plan =
                    PuzzleGenerator::plan(family, difficulty, PuzzleRandom::mix(1000 + s));
                const std::vector<BoardKind> kinds = PuzzleGenerator::tablesFor(plan);
                for (;;) {
                    const Clock::time_point step = Clock::now();
                    const bool done = tables.buildSome(kinds, kStepWork);
                    worstStep = std::max(worstStep, msSince(step));
                    if (done) break;
                }
                const Clock::time_point start = Clock::now();
                PuzzleGenerator::generate(plan, tables);
                const double ms = msSince(start);
                familyLater.push_back(ms);
                later.push_back(ms);
            }
        }
        std::sort(familyLater.begin(), familyLater.end());
        std::printf("%-11s %8.1f                      %6.2f  %6.2f\n", BoardFamilies::id(family),
                    familyFirst, familyLater[familyLater.size() / 2], familyLater.back());
        worstFirst = std::max(worstFirst, familyFirst);
        worstLater = std::max(worstLater, familyLater.back());
    }
    std::sort(later.begin(), later.end());
    std::printf("\nfirst puzzle of a family, tables included: worst %.1f ms\n", worstFirst);
    std::printf("puzzle once its tables exist: median %.2f ms, worst %.2f ms (%zu puzzles)\n",
                later[later.size() / 2], worstLater, later.size());
    std::printf("longest step of a table built in steps of %u positions: %.2f ms\n", kStepWork,
                worstStep);
    return 0;
}
