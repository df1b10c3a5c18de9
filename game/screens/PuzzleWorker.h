// New puzzles made without holding up a frame: their tables built in the background.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/platform/BackgroundWork.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "game/puzzle/PuzzleTables.h"

// A puzzle needs the tables of its kind and of the kinds with one piece fewer; the first of a
// board takes up to a fifth of a second natively to tabulate, longer in a page. The tables are
// built as background work (a thread on the desktop, between frames in a page) while the screen
// shows how far it has come; once they are there, the puzzle itself takes a few milliseconds and
// is made on the main thread when asked for. Tables are kept for the run. Every public operation
// belongs to the main thread.
class PuzzleWorker {
public:
    // The game's worker, shared by the daily puzzle, endless play and their Next.
    static PuzzleWorker& instance();

    PuzzleWorker();
    ~PuzzleWorker();
    PuzzleWorker(const PuzzleWorker&) = delete;
    PuzzleWorker& operator=(const PuzzleWorker&) = delete;

    // Has the plan's tables built, and after them `more` (the rest of a family's, so that the
    // puzzles after this one need no wait); the plan asked for last is the one made.
    void request(const PuzzleGenerator::Plan& plan, const std::vector<BoardKind>& more = {});
    // How much of the requested plan's tables is built, 0 to 1.
    double progress();
    // The requested puzzle once its tables are complete (made now, a few milliseconds), or
    // nothing yet. Asking again gives the same puzzle.
    std::optional<PuzzleGenerator::Puzzle> puzzle();
    // Waits until the tables are complete (for tests and tools: the page would wait a frame).
    PuzzleGenerator::Puzzle finish();

    // Positions' worth of a table per slice: about a millisecond natively, a few in a page.
    static constexpr uint32_t kSliceWork = 4096;

private:
    bool buildSlice();

    std::mutex mutex_;
    PuzzleTables tables_;
    // The plan's kinds, then the others asked for.
    std::vector<BoardKind> needed_;
    std::vector<BoardKind> wanted_;
    std::optional<PuzzleGenerator::Plan> plan_;
    std::optional<PuzzleGenerator::Puzzle> made_;
    // Last, so it stops before anything its slices use goes.
    engine::BackgroundWork work_;
};
