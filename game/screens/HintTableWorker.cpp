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

HintTableWorker::HintTableWorker() : work_([this] { return buildSlice(); }) {}

HintTableWorker::~HintTableWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.clear();
    }
    // work_ is destroyed first of the members and waits for its slice under way.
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
    }
    work_.request();
}

bool HintTableWorker::buildSlice() {
    if (!building_) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The kind being built may have been asked for again meanwhile; it is not built twice.
        while (!waiting_.empty()) {
            const BoardGrid grid = waiting_.front();
            waiting_.pop_front();
            if (BoardKind::ofGrid(grid, buildingKind_) && !builtLocked(buildingKind_)) {
                building_ =
                    std::make_unique<KindAnalysis>(buildingKind_, false, KindAnalysis::InSteps{});
                break;
            }
        }
        if (!building_) return true;
    }
    if (!building_->buildSome(kSliceWork)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // A kind too large to tabulate stays unlisted and is always searched directly.
    if (building_->ok()) {
        solver_.adoptTable(std::move(building_));
        built_.push_back(buildingKind_);
    }
    building_.reset();
    return waiting_.empty();
}

bool HintTableWorker::isReady(const BoardGrid& grid) {
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return builtLocked(kind);
}

void HintTableWorker::waitUntilIdle() {
    work_.finish();
}

Move HintTableWorker::findHint(const BoardGrid& grid) {
    BoardKind kind;
    if (BoardKind::ofGrid(grid, kind)) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The solver's tables change only under the lock, when a finished table is handed over.
        if (builtLocked(kind)) return solver_.findHint(grid);
    }
    return searchDirectly(grid);
}

Move HintTableWorker::searchDirectly(const BoardGrid& grid) {
    return direct_.firstMove(grid, maxHintDepth);
}
