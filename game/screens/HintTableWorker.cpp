// The board's hints: exact answers from a kind's table, with the tables built off the frame.
#include "game/screens/HintTableWorker.h"

#include <algorithm>

namespace {

bool sameKind(const BoardGrid& grid, const BoardKind& kind) {
    BoardKind own;
    return BoardKind::ofGrid(grid, own) && own == kind;
}

}  // namespace

HintTableWorker& HintTableWorker::instance() {
    static HintTableWorker worker;
    return worker;
}

HintTableWorker::~HintTableWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool HintTableWorker::builtLocked(const BoardKind& kind) const {
    return std::find(built_.begin(), built_.end(), kind) != built_.end();
}

void HintTableWorker::prepare(const BoardGrid& grid) {
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (builtLocked(kind)) return;
        // A player stepping through levels wants the table of the level in front of them first.
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                      [&](const BoardGrid& g) { return sameKind(g, kind); }),
                       waiting_.end());
        waiting_.push_front(grid);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void HintTableWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        const BoardGrid grid = waiting_.front();
        waiting_.pop_front();
        building_ = true;
        const std::size_t tablesBefore = solver_.tableCount();
        lock.unlock();
        solver_.prepare(grid);
        lock.lock();
        building_ = false;
        // A kind too large to tabulate stays unlisted and is always searched directly; asking
        // the solver for it would try the build again on the caller's thread.
        BoardKind kind;
        if (solver_.tableCount() > tablesBefore && BoardKind::ofGrid(grid, kind)) {
            built_.push_back(kind);
        }
        if (waiting_.empty()) idle_.notify_all();
    }
}

bool HintTableWorker::isReady(const BoardGrid& grid) {
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return !building_ && builtLocked(kind);
}

void HintTableWorker::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (!building_ && waiting_.empty()); });
}

Move HintTableWorker::findHint(const BoardGrid& grid) {
    BoardKind kind;
    if (BoardKind::ofGrid(grid, kind)) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The solver's table list grows while a build runs, so even a ready table is read only
        // between builds; holding the lock keeps the next build from starting meanwhile.
        if (!building_ && builtLocked(kind)) return solver_.findHint(grid);
    }
    return searchDirectly(grid);
}

// Iterative deepening with a table of the smallest depth each position was entered at, so a
// position met again with no more moves left is not searched twice.
Move HintTableWorker::searchDirectly(const BoardGrid& grid) {
    if (!PositionKey::fits(grid)) return Move{};
    work_ = grid;
    movesAtDepth_.resize(maxHintDepth + 1);
    std::vector<Move>& rootMoves = movesAtDepth_[0];
    for (int limit = 1; limit <= maxHintDepth; ++limit) {
        visited_.clear();
        visited_[PositionKey::of(work_)] = 0;
        work_.legalMoves(rootMoves);
        for (const Move& m : rootMoves) {
            work_.applyMove(m);
            const bool found = search(1, limit - 1, m.to);
            work_.revertMove(m);
            if (found) return m;
        }
    }
    return Move{};
}

bool HintTableWorker::search(int depth, int remaining, int last) {
    // The win test comes first, so a win reached with no moves left counts.
    if (last == work_.hole && work_.cells[work_.hole] == 'o') return true;
    if (remaining == 0) return false;
    const auto entry = visited_.try_emplace(PositionKey::of(work_), depth);
    if (!entry.second) {
        if (entry.first->second <= depth) return false;
        entry.first->second = depth;
    }
    std::vector<Move>& moves = movesAtDepth_[depth];
    work_.legalMoves(moves);
    for (const Move& m : moves) {
        work_.applyMove(m);
        const bool found = search(depth + 1, remaining - 1, m.to);
        work_.revertMove(m);
        if (found) return true;
    }
    return false;
}
