// The board's hints: exact answers from a kind's table, with the tables built off the frame.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/BackgroundWork.h"
#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/DirectHintSearch.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/KindAnalysis.h"
#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/Move.h"
#include "game/shell/LevelSource.h"

// The table of the largest board kind takes the better part of a second to build, far longer
// than a frame, so a board that loads a level of a new kind has the table built as background
// work (on a thread of its own on the desktop, between frames in a page) and keeps drawing. Until
// the table is there, a hint is found by the plain iterative-deepening search on the calling
// thread; both give the same move (the first, in generation order, of a shortest solution of at
// most maxHintDepth moves).
//
// A table is built in slices (KindAnalysis::buildSome) by the background work alone, and handed
// to the solver, under the lock, once complete; callers read the solver under the same lock.
// Tables are kept while their pack is in play: when a level of another pack is loaded, the
// tables (and waiting builds) of kinds that pack has no level of are let go. Every public
// operation belongs to the main thread.
class HintTableWorker {
public:
    // The game's worker; its tables serve every board screen of the run.
    static HintTableWorker& instance();

    HintTableWorker();
    // Waits for a slice under way (a few milliseconds) and stops the background work.
    ~HintTableWorker();
    HintTableWorker(const HintTableWorker&) = delete;
    HintTableWorker& operator=(const HintTableWorker&) = delete;

    // Has the table of the grid's kind built in the background, before any kind asked for
    // earlier that is still waiting. Nothing when it is built already or the grid fits no kind.
    void prepare(const BoardGrid& grid);

    // The hint for the grid, which is not changed: from the table when it is ready, otherwise
    // by searching directly.
    Move findHint(const BoardGrid& grid);

    // The levels now played: only the kinds among them keep their tables (the same levels again
    // let nothing go).
    void playLevels(const LevelSource& source);
    // Only the given kinds keep their tables, built or waiting; a build under way of another
    // kind is abandoned at its next slice.
    void keepOnly(const std::vector<BoardKind>& kinds);
    // Kinds whose table is held now.
    std::size_t tableCount();

    // Whether findHint would answer from a table now.
    bool isReady(const BoardGrid& grid);
    // Returns once nothing is being built or waiting to be; for tests and benchmarks.
    void waitUntilIdle();
    // The direct search alone, as used while no table is ready.
    Move searchDirectly(const BoardGrid& grid);

    // Positions' worth of a table built per slice: about a millisecond on this machine, a few in
    // a page.
    static constexpr uint32_t kSliceWork = 4096;

private:
    // One slice of the background work; true when nothing is left to build.
    bool buildSlice();
    bool builtLocked(const BoardKind& kind) const;
    bool keptLocked(const BoardKind& kind) const;

    std::mutex mutex_;
    // Kinds waiting for their table, the most recently asked first; one grid of each.
    std::deque<BoardGrid> waiting_;
    std::vector<BoardKind> built_;
    // The kinds allowed a table; empty while no pack was named (every kind is then kept).
    std::vector<BoardKind> kept_;
    HintSolver solver_;

    // The table being built and its kind; touched by the background work only.
    std::unique_ptr<KindAnalysis> building_;
    BoardKind buildingKind_;

    // Main thread only.
    DirectHintSearch direct_;

    // Last, so that it stops before anything its slices use goes.
    engine::BackgroundWork work_;
};
