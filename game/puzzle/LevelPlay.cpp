// The play of one level: commands taken or refused, the move counter, undo, redo, the win, stars.
#include "game/puzzle/LevelPlay.h"

#include <cstddef>
#include <utility>

#include "game/puzzle/Scoring.h"

LevelPlay::LevelPlay(HintSource hints) : hints_(std::move(hints)) {}

bool LevelPlay::start(const LevelEntry& level) {
    if (busy_) return false;
    level_ = level;
    grid_.loadLevel(level_);
    history_.clear();
    undone_.clear();
    won_ = Won::No;
    return true;
}

bool LevelPlay::holdsPiece(int cell) const {
    // A cell read off a point may lie anywhere, off the board included.
    return cell >= 0 && static_cast<std::size_t>(cell) < grid_.cells.size() &&
           BoardGrid::isPiece(grid_.cells[static_cast<std::size_t>(cell)]);
}

std::optional<Move> LevelPlay::enter(int cell, Direction d, bool fresh) {
    if (!holdsPiece(cell)) return std::nullopt;
    const Move m = grid_.slide(cell, d);
    // A push that moves nothing is no move: neither counted nor kept for undo, and what was
    // taken back can still be made again.
    if (!m.isReal()) return std::nullopt;
    grid_.applyMove(m);
    history_.push_back(m);
    if (fresh) undone_.clear();
    busy_ = true;
    return m;
}

std::optional<Move> LevelPlay::play(int cell, Direction d) {
    if (!canPlay()) return std::nullopt;
    return enter(cell, d);
}

std::optional<Move> LevelPlay::undo() {
    if (!canUndo()) return std::nullopt;
    const Move m = history_.back();
    history_.pop_back();
    grid_.revertMove(m);
    undone_.push_back(m);
    busy_ = true;
    return m;
}

std::optional<Move> LevelPlay::redo() {
    if (!canRedo()) return std::nullopt;
    const Move m = undone_.back();
    // The position is the one the move was made from, so the push that made it makes it again.
    for (Direction d : kDirections) {
        if (grid_.slide(m.from, d) == m) {
            undone_.pop_back();
            return enter(m.from, d, false);
        }
    }
    return std::nullopt;
}

std::optional<Move> LevelPlay::hint(int hintsLeft) {
    // A count below zero can only come from an edited settings file; it buys no hint either.
    if (!canHint() || hintsLeft <= 0 || !hints_) return std::nullopt;
    const Move suggested = hints_(grid_);
    if (!suggested.isReal() || !holdsPiece(suggested.from)) return std::nullopt;
    // Played as the push that makes it, so a wrong suggestion cannot put the grid out of the
    // rules.
    for (Direction d : kDirections) {
        if (grid_.slide(suggested.from, d) == suggested) return enter(suggested.from, d);
    }
    return std::nullopt;
}

bool LevelPlay::moveShown(const Move& m) {
    busy_ = false;
    if (won_ != Won::No) return false;
    if (!grid_.isWinningMove(m)) return false;
    won_ = Won::Sinking;
    return true;
}

void LevelPlay::undoShown() {
    busy_ = false;
}

void LevelPlay::sinkShown() {
    if (won_ == Won::Sinking) won_ = Won::Solved;
}

LevelPlay::Phase LevelPlay::phase() const {
    switch (won_) {
        case Won::Sinking:
            return Phase::Sinking;
        case Won::Solved:
            return Phase::Solved;
        case Won::No:
            break;
    }
    return busy_ ? Phase::Moving : Phase::Idle;
}

std::optional<int> LevelPlay::stars() const {
    if (won_ == Won::No) return std::nullopt;
    // Nothing changes the counter once the level is won, so this is the count at the win.
    return starsFor(level_.par, moveCount());
}
