// Tables in the background, puzzles on the main thread.
#include "game/screens/PuzzleWorker.h"

PuzzleWorker& PuzzleWorker::instance() {
    static PuzzleWorker worker;
    return worker;
}

PuzzleWorker::PuzzleWorker() : work_([this] { return buildSlice(); }) {}

PuzzleWorker::~PuzzleWorker() {
    std::lock_guard<std::mutex> lock(mutex_);
    needed_.clear();
    wanted_.clear();
}

void PuzzleWorker::request(const PuzzleGenerator::Plan& plan, const std::vector<BoardKind>& more) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        plan_ = plan;
        made_.reset();
        needed_ = PuzzleGenerator::tablesFor(plan);
        wanted_ = needed_;
        wanted_.insert(wanted_.end(), more.begin(), more.end());
    }
    work_.request();
}

bool PuzzleWorker::buildSlice() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock is held for one slice: the main thread waits at most that long to look.
    return tables_.buildSome(wanted_, kSliceWork);
}

double PuzzleWorker::progress() {
    std::lock_guard<std::mutex> lock(mutex_);
    return tables_.progress(needed_);
}

std::optional<PuzzleGenerator::Puzzle> PuzzleWorker::puzzle() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!plan_) return std::nullopt;
    if (made_) return made_;
    for (const BoardKind& kind : needed_) {
        if (!tables_.has(kind)) return std::nullopt;
    }
    made_ = PuzzleGenerator::generate(*plan_, tables_);
    return made_;
}

PuzzleGenerator::Puzzle PuzzleWorker::finish() {
    work_.finish();
    std::optional<PuzzleGenerator::Puzzle> made = puzzle();
    if (made) return *made;
    // Without a plan there is nothing to wait for; an empty puzzle says so.
    return PuzzleGenerator::Puzzle{};
}
