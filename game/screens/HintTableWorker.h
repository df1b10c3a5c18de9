// The board's hints: exact answers from a kind's table, with the tables built off the frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/Move.h"
#include "game/puzzle/PositionKey.h"

// The table of the largest board kind takes the better part of a second to build, far longer
// than a frame, so a board that loads a level of a new kind hands the build to this worker's
// thread and keeps drawing. Until the table is there, a hint is found by the plain
// iterative-deepening search on the calling thread; both give the same move (the first, in
// generation order, of a shortest solution of at most maxHintDepth moves).
//
// The solver that holds the tables is touched by the worker thread only while it builds, and by
// callers only under the lock while no build runs. Tables live as long as the worker. Every
// public operation belongs to the main thread.
class HintTableWorker {
public:
    // The game's worker; its tables serve every board screen of the run.
    static HintTableWorker& instance();

    HintTableWorker() = default;
    // Waits for a running build to end (a build cannot be interrupted) and stops the thread.
    ~HintTableWorker();
    HintTableWorker(const HintTableWorker&) = delete;
    HintTableWorker& operator=(const HintTableWorker&) = delete;

    // Has the table of the grid's kind built in the background, before any kind asked for
    // earlier that is still waiting. Nothing when it is built already or the grid fits no kind.
    void prepare(const BoardGrid& grid);

    // The hint for the grid, which is not changed: from the table when it is ready, otherwise
    // by searching directly.
    Move findHint(const BoardGrid& grid);

    // Whether findHint would answer from a table now.
    bool isReady(const BoardGrid& grid);
    // Blocks until nothing is being built or waiting to be; for tests and benchmarks.
    void waitUntilIdle();
    // The direct search alone, as used while no table is ready.
    Move searchDirectly(const BoardGrid& grid);

private:
    void run();
    bool builtLocked(const BoardKind& kind) const;
    bool search(int depth, int remaining, int last);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread thread_;
    bool stopping_ = false;
    bool building_ = false;
    // Kinds waiting for their table, the most recently asked first; one grid of each.
    std::deque<BoardGrid> waiting_;
    std::vector<BoardKind> built_;
    HintSolver solver_;

    // The direct search's state; main thread only.
    BoardGrid work_;
    std::vector<std::vector<Move>> movesAtDepth_;
    std::unordered_map<PositionKey, int, PositionKey::Hash> visited_;
};
