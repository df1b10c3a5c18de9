// The levels in play: their source and mode, the level played, its record and what it allows.
#include "game/shell/PackSession.h"

#include <algorithm>
#include <utility>

#include "game/puzzle/ProgressRecord.h"
#include "game/shell/ShellState.h"

PackSession::PackSession(std::shared_ptr<LevelSource> source, bool challengeMode, int level)
    : source_(std::move(source)),
      challengeMode_(challengeMode),
      levelCount_(std::max(0, source_->levelCount())),
      level_(level) {
    reloadRecord();
}

char PackSession::recordChar(int index) const {
    if (!contains(index) || index >= static_cast<int>(record_.size()))
        return ProgressRecord::kLocked;
    return record_[static_cast<std::size_t>(index)];
}

bool PackSession::isOpen(int index) const {
    return recordChar(index) != ProgressRecord::kLocked;
}

bool PackSession::open(int index) {
    if (!isOpen(index)) return false;
    level_ = index;
    return true;
}

PackSession::Step PackSession::next() {
    if (!contains(level_ + 1)) return Step::PastEnd;
    return open(level_ + 1) ? Step::Moved : Step::Locked;
}

PackSession::Step PackSession::previous() {
    return open(level_ - 1) ? Step::Moved : Step::Locked;
}

bool PackSession::recordSolution(int stars) {
    const ProgressRecord::Change change =
        ProgressRecord::enterSolution(record_, levelCount_, level_, stars);
    if (change.changed()) store();
    return change.unlocked;
}

void PackSession::resetRecord() {
    record_ = ProgressRecord::newRecord(levelCount_);
    source_->replaceRecord(record_);
    ShellState::news().announce(ShellNews::Kind::Progress);
}

void PackSession::reloadRecord() {
    record_ = ProgressRecord::loaded(source_->storedRecord(), levelCount_);
}

void PackSession::store() {
    // The source answers the record merged with what another game stored meanwhile; this game
    // shows that from now on, and so any level may have changed, not only the one solved.
    record_ = source_->storeRecord(record_);
    ShellState::news().announce(ShellNews::Kind::Progress);
}

int PackSession::shownStars(int index) const {
    const int stars = ProgressRecord::starsOf(recordChar(index));
    if (stars < 0) return -1;
    return shownStarsOf(stars);
}

int PackSession::shownStarsOf(int earned) const {
    return challengeMode_ ? std::clamp(earned, 0, ProgressRecord::kMostStars)
                          : ProgressRecord::kMostStars;
}

int PackSession::hintsLeft() const {
    return ShellState::instance().hintsLeft();
}

bool PackSession::spendHint() {
    return ShellState::instance().spendHint();
}
