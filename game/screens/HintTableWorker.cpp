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

bool HintTableWorker::keptLocked(const BoardKind& kind) const {
    return kept_.empty() || std::find(kept_.begin(), kept_.end(), kind) != kept_.end();
}

void HintTableWorker::playLevels(const LevelSource& source) {
    std::vector<BoardKind> kinds;
    BoardGrid grid;
    for (int i = 0; i < source.levelCount(); ++i) {
        grid.loadLevel(source.level(i));
        BoardKind kind;
        if (BoardKind::ofGrid(grid, kind) &&
            std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    keepOnly(kinds);
}

void HintTableWorker::keepOnly(const std::vector<BoardKind>& kinds) {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_ = kinds;
    solver_.keepOnly(kinds);
    built_.erase(std::remove_if(built_.begin(), built_.end(),
                                [&](const BoardKind& kind) { return !keptLocked(kind); }),
                 built_.end());
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](const BoardGrid& g) {
                                      BoardKind kind;
                                      return !BoardKind::ofGrid(g, kind) || !keptLocked(kind);
                                  }),
                   waiting_.end());
}

std::size_t HintTableWorker::tableCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return solver_.tableCount();
}

void HintTableWorker::prepare(const BoardGrid& grid) {
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A kind asked for is in play, whatever pack it belongs to.
        if (!keptLocked(kind)) kept_.push_back(kind);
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
    {
        // A pack of other kinds came into play meanwhile: this table would only be let go.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!keptLocked(buildingKind_)) {
            building_.reset();
            return waiting_.empty();
        }
    }
    if (!building_->buildSome(kSliceWork)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // A kind too large to tabulate stays unlisted and is always searched directly.
    if (building_->ok() && keptLocked(buildingKind_)) {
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
