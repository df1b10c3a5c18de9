// Breadth-first search of one position within a budget of positions, in compact tables.
#include "game/puzzle/BoundedSolver.h"

#include <algorithm>
#include <cstddef>

#include "game/puzzle/CellChar.h"
#include "game/puzzle/HintSolver.h"

namespace {

// Two bits a cell in a position's key, so 32 open cells fill 64 bits.
constexpr std::size_t kMostOpenCells = 32;
constexpr uint64_t kCodeEmpty = 0;
constexpr uint64_t kCodeBall = 1;
constexpr uint64_t kCodeBlock = 2;
constexpr uint64_t kCodeSlash = 3;

uint64_t codeOf(char c) {
    switch (c) {
        case CellChar::kBall:
            return kCodeBall;
        case CellChar::kBlock:
            return kCodeBlock;
        case CellChar::kSlash:
            return kCodeSlash;
        default:
            return kCodeEmpty;
    }
}

char pieceOf(uint64_t code) {
    switch (code) {
        case kCodeBall:
            return CellChar::kBall;
        case kCodeBlock:
            return CellChar::kBlock;
        case kCodeSlash:
            return CellChar::kSlash;
        default:
            return CellChar::kEmpty;
    }
}

// Grid indices are below 64, so a move packs into one word.
uint32_t packMove(const Move& m) {
    return static_cast<uint32_t>(m.from) | static_cast<uint32_t>(m.to) << 8 |
           static_cast<uint32_t>(m.via) << 16;
}

Move unpackMove(uint32_t packed) {
    return Move{static_cast<int>(packed & 0xFF), static_cast<int>(packed >> 8 & 0xFF),
                static_cast<int>(packed >> 16 & 0xFF)};
}

// The positions met so far: for each, its key, the position it was first reached from and the
// move that reached it, in the order met; and an open-addressing index from key to that order,
// at most half full. About 24 bytes a position; a lookup costs one or two cache misses, which is
// most of the search's time on a large board.
class Visits {
public:
    explicit Visits(uint32_t budget) {
        // Reserving claims address space only; the pages are touched as positions arrive.
        keys_.reserve(budget);
        parents_.reserve(budget);
        moves_.reserve(budget);
        slots_.assign(std::size_t{1} << 16, kNoVisit);
    }

    std::size_t size() const { return keys_.size(); }
    uint64_t key(uint32_t visit) const { return keys_[visit]; }
    uint32_t parent(uint32_t visit) const { return parents_[visit]; }
    Move move(uint32_t visit) const { return unpackMove(moves_[visit]); }

    bool contains(uint64_t key) const { return slots_[findSlot(key)] != kNoVisit; }

    void add(uint64_t key, uint32_t parent, const Move& m) {
        if ((keys_.size() + 1) * 2 > slots_.size()) grow();
        slots_[findSlot(key)] = static_cast<uint32_t>(keys_.size());
        keys_.push_back(key);
        parents_.push_back(parent);
        moves_.push_back(packMove(m));
    }

private:
    static constexpr uint32_t kNoVisit = 0xFFFFFFFFu;

    std::size_t findSlot(uint64_t key) const {
        const std::size_t mask = slots_.size() - 1;
        uint64_t hash = key * 0x9E3779B97F4A7C15ull;
        std::size_t slot = static_cast<std::size_t>(hash ^ (hash >> 31)) & mask;
        while (slots_[slot] != kNoVisit && keys_[slots_[slot]] != key)
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow() {
        slots_.assign(slots_.size() * 2, kNoVisit);
        for (uint32_t visit = 0; visit < keys_.size(); ++visit)
            slots_[findSlot(keys_[visit])] = visit;
    }

    std::vector<uint64_t> keys_;
    std::vector<uint32_t> parents_;
    std::vector<uint32_t> moves_;
    std::vector<uint32_t> slots_;
};

}  // namespace

BoundedSolver::Answer BoundedSolver::solve(const BoardGrid& grid, uint32_t positionBudget) {
    Answer answer;
    // Open cells by rising grid index, and the place of each grid index among them.
    std::vector<int> open;
    std::vector<int> slotOf(grid.cells.size(), -1);
    for (int i = grid.firstCell(); i <= grid.lastCell(); ++i) {
        if (grid.cells[i] == CellChar::kWall) continue;
        slotOf[i] = static_cast<int>(open.size());
        open.push_back(i);
    }
    if (open.size() > kMostOpenCells || grid.cells.size() > 64 || positionBudget == 0) {
        return answer;
    }

    BoardGrid work = grid;
    uint64_t start = 0;
    for (std::size_t j = 0; j < open.size(); ++j)
        start |= codeOf(grid.cells[open[j]]) << (2 * j);
    Visits visits(positionBudget);
    visits.add(start, 0, Move{});

    std::vector<Move> moves;
    // Positions before layerEnd are those of the depth being searched and nearer ones. Once the
    // budget is full the next depth is incomplete, but the rest of this one can still hold the
    // answer.
    bool full = false;
    uint32_t layerEnd = 1;
    for (uint32_t head = 0; head < visits.size(); ++head) {
        if (head == layerEnd) {
            if (full) break;
            layerEnd = static_cast<uint32_t>(visits.size());
        }
        const uint64_t key = visits.key(head);
        for (std::size_t j = 0; j < open.size(); ++j)
            work.cells[open[j]] = pieceOf(key >> (2 * j) & 3);
        work.legalMoves(moves);
        for (const Move& m : moves) {
            // Positions are met nearest first and each move list in generation order, so the
            // first winning move met ends the first shortest solution in generation order.
            if (work.cells[m.from] == CellChar::kBall && m.to == work.hole) {
                answer.outcome = Outcome::Solved;
                answer.solution.push_back(m);
                for (uint32_t v = head; v != 0; v = visits.parent(v))
                    answer.solution.push_back(visits.move(v));
                std::reverse(answer.solution.begin(), answer.solution.end());
                if (answer.par() <= maxHintDepth) answer.hint = answer.solution.front();
                answer.positions = static_cast<uint32_t>(visits.size());
                return answer;
            }
            // Only the moved piece changes place; a slash that turned it stays.
            const uint64_t code = key >> (2 * slotOf[m.from]) & 3;
            const uint64_t next =
                (key & ~(uint64_t{3} << (2 * slotOf[m.from]))) | code << (2 * slotOf[m.to]);
            if (full || visits.contains(next)) continue;
            if (visits.size() >= positionBudget) {
                full = true;
                continue;
            }
            visits.add(next, head, m);
        }
    }
    answer.outcome = full ? Outcome::TooLarge : Outcome::Unsolvable;
    answer.positions = static_cast<uint32_t>(visits.size());
    return answer;
}
