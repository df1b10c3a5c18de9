// Measures how long the board stalls a frame when it loads a level: with the hint's table built
// on the worker thread (as the game does) against built on the frame, in one run.
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/common/BenchBoard.h"
#include "bench/common/BenchStage.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/HintSolver.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/HintTableWorker.h"
#include "game/shell/PackSession.h"

namespace {

// Steps measured after the load: one second at the game's 15 frames a second.
constexpr int kStepsAfter = 15;

enum class Tables { OnWorker, OnFrame };

struct Load {
    const char* pack;
    int from;  // 0-based
    bool next;
};

struct Result {
    double longestMs = 0;
    std::string kind;
};

double msSince(double start) {
    return (bench::seconds() - start) * 1e3;
}

BoardLayer* openBoard(bench::BenchStage& stage, const char* packName, int index) {
    const bench::BenchBoard b = bench::BenchBoard::open(packName, index);
    stage.director()->stackScene(b.scene);
    stage.step();
    return b.board;
}

// The longest frame step from the button's action through the next second. On the frame, the
// table is built right after the load, as a board without the worker would have to.
Result measure(bench::BenchStage& stage, BoardLayer* board, bool next, Tables tables) {
    // Whatever an earlier load queued is finished first, so only this load is measured.
    HintTableWorker::instance().waitUntilIdle();
    Result r;
    const double start = bench::seconds();
    if (next) {
        board->goNext();
    } else {
        board->goPrevious();
    }
    if (tables == Tables::OnFrame) prepareHint(board->play().grid());
    stage.step();
    r.longestMs = msSince(start);
    for (int i = 0; i < kStepsAfter; ++i) {
        const double s = bench::seconds();
        stage.step();
        r.longestMs = std::max(r.longestMs, msSince(s));
    }
    BoardKind kind;
    if (BoardKind::ofGrid(board->play().grid(), kind)) r.kind = kind.describe();
    return r;
}

}  // namespace

int main() {
    // Each step is one game frame of 1/15 s, however long it really took, so the animations
    // after a load advance as in the game while the stall itself is timed on the wall clock.
    bench::BenchStage stage("board load bench", bench::BenchStage::Time::Stepped);
    if (!stage.ok()) return 1;
    stage.start(engine::Scene::create());

    // Each table is built once per kind and process: the worker's run goes first, with every
    // kind new to it, and the on-frame run then meets every kind new to the shared solver.
    const Load loads[] = {
        {"Basic Pack", 14, true},     // 15 -> 16: 4x4 to 5x5
        {"Basic Pack", 15, true},     // 16 -> 17: 5x5 with four blocks, the largest kind
        {"Basic Pack", 16, false},    // 17 -> 16: back to a kind already built
        {"5x4 Pack", 0, true},        // the first levels of each other pack
        {"5x5-4 Pack", 0, true},      //
        {"5x5-2 Pack", 0, true},      //
        {"Slash 4x4 Pack", 0, true},  //
        {"Slash 5x4 Pack", 0, true},  //
        {"Slash 5x5 Pack", 0, true},  //
    };
    constexpr int kWalk = 30;  // levels walked through with next in each pack
    std::printf("board level load: longest frame step from the load through the next second\n");
    std::printf("  %-40s %10s %10s %7s  %s\n", "load", "worker ms", "frame ms", "ratio",
                "kind loaded");
    double worstWorker = 0;
    double worstFrame = 0;
    for (const Load& load : loads) {
        Result results[2];
        for (const Tables tables : {Tables::OnWorker, Tables::OnFrame}) {
            BoardLayer* board = openBoard(stage, load.pack, load.from);
            results[static_cast<int>(tables)] = measure(stage, board, load.next, tables);
            // Walk on from the first levels of the pack, over every kind they bring.
            if (load.from == 0) {
                // Up to level `walk`: next on a pack's last level would leave the board.
                const int walk = std::min(kWalk, board->session().levelCount());
                for (int i = 2; i < walk; ++i) {
                    const Result r = measure(stage, board, true, tables);
                    if (r.longestMs > results[static_cast<int>(tables)].longestMs) {
                        results[static_cast<int>(tables)] = r;
                    }
                }
            }
            stage.director()->unstackScene();
            stage.step();
        }
        char name[64];
        if (load.from == 0) {
            std::snprintf(
                name, sizeof name, "%s levels 1-%d, worst", load.pack,
                std::min(kWalk, Catalogue::levelCount(Catalogue::findPack(load.pack)->levelTable)));
        } else {
            std::snprintf(name, sizeof name, "%s %d -> %d", load.pack, load.from + 1,
                          load.from + (load.next ? 2 : 0));
        }
        const double worker = results[0].longestMs;
        const double frame = results[1].longestMs;
        worstWorker = std::max(worstWorker, worker);
        worstFrame = std::max(worstFrame, frame);
        std::printf("  %-40s %10.1f %10.1f %6.1fx  %s\n", name, worker, frame, frame / worker,
                    results[1].kind.c_str());
    }
    std::printf("worst: worker %.1f ms, on the frame %.1f ms (ratio %.1fx); worker <= 100 ms: %s\n",
                worstWorker, worstFrame, worstFrame / worstWorker,
                worstWorker <= 100 ? "yes" : "NO");
    return 0;
}
