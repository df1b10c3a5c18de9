// Whole-kind analysis: perfect indexing of positions and a backward breadth-first pass.
#include "game/puzzle/KindAnalysis.h"

#include <cstddef>

#include "game/puzzle/CellChar.h"

namespace {

// Gives every placement of a kind's ball, blocks and slashes its own index and finds the fewest
// moves from each to a win. setUp sizes the numbering, then buildSome passes through Forward, Seed
// and Layers to Done, keeping its place in members so that it can stop and resume. Forward decodes
// each index, lists its moves and encodes where they lead; the later stages work on those numbers
// alone. encode and decode must stay exact inverses, because offsets_, distance_ and the edges all
// rest on the same index.
constexpr int kMaxN = 64;

// C(n, k) for n up to 64; C(64, 32) still fits in 64 bits.
struct Binomials {
    uint64_t c[kMaxN + 1][kMaxN + 1];
    // Entries with k > n stay 0 from c{}, and encode reads them: a lone piece at place 0 adds
    // c[0][1] = 0.
    constexpr Binomials() : c{} {
        for (int n = 0; n <= kMaxN; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + (k < n ? c[n - 1][k] : 0);
        }
    }
};
constexpr Binomials kBinomials;

uint64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    return kBinomials.c[n][k];
}

// Places of a k-subset of {0, ..., n - 1} with the given rank, highest place first in `places`.
void unrank(uint32_t rank, int k, int n, int* places) {
    // Takes the largest place whose binomial still fits, then goes on with the remainder. Rank 4
    // with k = 2, n = 5: C(4,2) = 6 is too big, C(3,2) = 3 fits and leaves 1, then C(1,1) = 1
    // fits, giving places 3 and 1. The search stops by p = i - 1 at the latest, where the binomial
    // is 0.
    int p = n - 1;
    for (int i = k; i >= 1; --i) {
        while (binomial(p, i) > rank)
            --p;
        places[k - i] = p;
        rank -= static_cast<uint32_t>(binomial(p, i));
        --p;
    }
}

}  // namespace

KindAnalysis::KindAnalysis(const BoardKind& kind, bool keepMoves)
    : KindAnalysis(kind, keepMoves, InSteps{}) {
    // A single call can use up even this budget, so it repeats until the build reports its end;
    // after a failed setUp it ends at once.
    while (!buildSome(UINT32_MAX)) {
    }
}

KindAnalysis::KindAnalysis(const BoardKind& kind, bool keepMoves, InSteps)
    : kind_(kind), keepMoves_(keepMoves) {
    if (!setUp()) {
        count_ = 0;
        stage_ = Stage::Done;
    }
}

bool KindAnalysis::setUp() {
    const BoardKind& kind = kind_;
    // Slots are bits of a 64-bit set and n indexes the binomial table, so the grid, border
    // included, may have at most 64 cells.
    if (kind.width < 1 || kind.height < 1 || (kind.height + 2) * kind.stride() > kMaxN)
        return false;
    if (kind.blocks < 0 || kind.slashes < 0) return false;
    open_ = kind.openCells();
    // The inverse of open_: grid cell to slot, with -1 for cells no piece can stand on.
    openSlot_.assign(static_cast<std::size_t>((kind.height + 2) * kind.stride()), -1);
    for (std::size_t j = 0; j < open_.size(); ++j)
        openSlot_[open_[j]] = static_cast<int>(j);
    const int n = static_cast<int>(open_.size());
    if (n < 1 + kind.blocks + kind.slashes) return false;
    // The ball takes one of n slots, the blocks a subset of the rest, the slashes a subset of what
    // is then left. With n = 10, 2 blocks and 1 slash that is 10 * 36 * 7 = 2520 positions.
    const uint64_t blockSets = binomial(n - 1, kind.blocks);
    const uint64_t slashSets = binomial(n - 1 - kind.blocks, kind.slashes);
    const uint64_t total = static_cast<uint64_t>(n) * blockSets * slashSets;
    // An edge holds an index together with kWinBit in 32 bits, so indices are held to 31.
    if (blockSets > 0x7fffffffu || slashSets > 0x7fffffffu || total > 0x7fffffffu) return false;
    blockSets_ = static_cast<uint32_t>(blockSets);
    slashSets_ = static_cast<uint32_t>(slashSets);
    count_ = static_cast<uint32_t>(total);
    // The moves of position i are edges_[offsets_[i]] up to, but not including, edges_[offsets_[i
    // + 1]], hence one entry more than positions.
    offsets_.assign(static_cast<std::size_t>(count_) + 1, 0);
    // At most four moves per piece; reserving that much only claims address space, and saves
    // copying the largest array of the analysis while it grows.
    edges_.reserve(static_cast<std::size_t>(count_) * 4 * (1 + kind_.blocks + kind_.slashes));
    return true;
}

uint32_t KindAnalysis::encode(const Pieces& pieces) const {
    // Places skip the ball's cell for blocks, and the ball's and the blocks' cells for slashes.
    uint64_t blockRank = 0;
    int k = 0;
    // Clearing the lowest bit each time visits the slots in rising order, so the k-th piece adds
    // C(place, k), the sum unrank takes apart.
    for (uint64_t rest = pieces.blocks; rest; rest &= rest - 1) {
        const int j = __builtin_ctzll(rest);
        blockRank += kBinomials.c[j - (j > pieces.ball)][++k];
    }
    uint64_t slashRank = 0;
    k = 0;
    for (uint64_t rest = pieces.slashes; rest; rest &= rest - 1) {
        const int j = __builtin_ctzll(rest);
        const uint64_t below = (uint64_t{1} << j) - 1;
        const int place = j - (j > pieces.ball) - __builtin_popcountll(pieces.blocks & below);
        slashRank += kBinomials.c[place][++k];
    }
    // The ball is the most significant digit, the slashes the least. With n = 10, ball in slot 2,
    // blocks in 1 and 4 and a slash in 5, the block places are 1 and 3 (rank 1 + 3 = 4), the slash
    // place is 2 (rank 2), and the index is (2 * 36 + 4) * 7 + 2 = 534.
    return static_cast<uint32_t>(
        (static_cast<uint64_t>(pieces.ball) * blockSets_ + blockRank) * slashSets_ + slashRank);
}

KindAnalysis::Pieces KindAnalysis::piecesOf(const std::vector<char>& cells) const {
    Pieces pieces;
    const int n = static_cast<int>(open_.size());
    for (int j = 0; j < n; ++j) {
        switch (cells[open_[j]]) {
            case CellChar::kBall:
                pieces.ball = j;
                break;
            case CellChar::kBlock:
                pieces.blocks |= uint64_t{1} << j;
                break;
            case CellChar::kSlash:
                pieces.slashes |= uint64_t{1} << j;
                break;
            default:
                break;
        }
    }
    return pieces;
}

KindAnalysis::Pieces KindAnalysis::afterMove(const Pieces& pieces, const Move& m,
                                             char piece) const {
    Pieces next = pieces;
    const int from = openSlot_[m.from];
    const int to = openSlot_[m.to];
    // The exclusive or below clears `from` and sets `to`. The move must really change cells and
    // end on a free one; with from equal to to, the piece would vanish from its set.
    const uint64_t change = (uint64_t{1} << from) | (uint64_t{1} << to);
    if (piece == CellChar::kBall) {
        next.ball = to;
    } else if (piece == CellChar::kBlock) {
        next.blocks ^= change;
    } else {
        next.slashes ^= change;
    }
    return next;
}

KindAnalysis::Pieces KindAnalysis::decode(uint32_t index) const {
    const int n = static_cast<int>(open_.size());
    // Peels off the digits in the reverse order of encode: 534 % 7 = 2 for the slash, then 76 % 36
    // = 4 for the blocks and 76 / 36 = 2 for the ball.
    const uint32_t slashRank = index % slashSets_;
    index /= slashSets_;
    const uint32_t blockRank = index % blockSets_;
    Pieces pieces;
    pieces.ball = static_cast<int>(index / blockSets_);

    int blockPlaces[kMaxN];
    int slashPlaces[kMaxN];
    unrank(blockRank, kind_.blocks, n - 1, blockPlaces);
    unrank(slashRank, kind_.slashes, n - 1 - kind_.blocks, slashPlaces);
    // Both place lists run from the highest place down; walk them from their ends.
    int nextBlock = kind_.blocks - 1;
    int nextSlash = kind_.slashes - 1;
    int place = 0;
    // place counts slots without the ball's, freePlace also leaves out the blocks', matching the
    // two ways encode numbers them.
    int freePlace = 0;
    for (int j = 0; j < n; ++j) {
        if (j == pieces.ball) continue;
        if (nextBlock >= 0 && blockPlaces[nextBlock] == place) {
            pieces.blocks |= uint64_t{1} << j;
            --nextBlock;
        } else {
            if (nextSlash >= 0 && slashPlaces[nextSlash] == freePlace) {
                pieces.slashes |= uint64_t{1} << j;
                --nextSlash;
            }
            ++freePlace;
        }
        ++place;
    }
    return pieces;
}

void KindAnalysis::decode(uint32_t index, std::vector<char>& cells) const {
    place(decode(index), cells);
}

// Writes the empty open cells too, so one grid can be reused for position after position; cells
// outside open_ keep their content.
void KindAnalysis::place(const Pieces& pieces, std::vector<char>& cells) const {
    const int n = static_cast<int>(open_.size());
    for (int j = 0; j < n; ++j) {
        const uint64_t bit = uint64_t{1} << j;
        char c = CellChar::kEmpty;
        if (j == pieces.ball) {
            c = CellChar::kBall;
        } else if (pieces.blocks & bit) {
            c = CellChar::kBlock;
        } else if (pieces.slashes & bit) {
            c = CellChar::kSlash;
        }
        cells[open_[j]] = c;
    }
}

// Returns true once the analysis is finished, false when the budget ran out first. One unit pays
// for one position in Forward or one unresolved position in a layer. Seed is not split: it runs
// whole in one call, whatever is left of the budget.
bool KindAnalysis::buildSome(uint32_t work) {
    // Forward: every position's moves, as successor indices.
    if (stage_ == Stage::Forward) {
        BoardGrid grid = kind_.emptyGrid();
        std::vector<Move> moves;
        for (; next_ < count_ && work > 0; ++next_, --work) {
            const uint32_t index = next_;
            const Pieces pieces = decode(index);
            place(pieces, grid.cells);
            grid.legalMoves(moves);
            bool wins = false;
            for (const Move& m : moves) {
                // Only the moved piece changes place, so the successor's sets follow from this
                // one's.
                const char piece = grid.cells[m.from];
                uint32_t edge = encode(afterMove(pieces, m, piece));
                if (piece == CellChar::kBall && m.to == kind_.hole) {
                    edge |= kWinBit;
                    wins = true;
                }
                edges_.push_back(edge);
            }
            // Indices are added in rising order, which lets Seed match them with a single walking
            // pointer.
            if (wins) winners_.push_back(index);
            offsets_[index + 1] = static_cast<uint32_t>(edges_.size());
        }
        if (next_ < count_) return false;
        // The stage changes before the budget is tested, so the next call resumes at Seed.
        stage_ = Stage::Seed;
        if (work == 0) return false;
    }

    // Backward breadth-first pass, one layer per sweep over the positions still without a
    // distance: a position is at distance k + 1 when one of its moves reaches distance k. Sweeping
    // the forward lists in order costs less than building predecessor lists, whose scattered
    // writes over the largest array dominate on the biggest kinds.
    if (stage_ == Stage::Seed) {
        distance_.assign(count_, kNoWin);
        unresolved_.reserve(count_ - winners_.size());
        std::size_t w = 0;
        for (uint32_t index = 0; index < count_; ++index) {
            if (w < winners_.size() && winners_[w] == index) {
                distance_[index] = 1;
                ++w;
            } else {
                unresolved_.push_back(index);
            }
        }
        maxDistance_ = winners_.empty() ? 0 : 1;
        // Swapping with an empty vector gives the memory back, which clear() need not do.
        std::vector<uint32_t>().swap(winners_);
        stage_ = Stage::Layers;
        next_ = 0;
        kept_ = 0;
        layer_ = 1;
        work -= work > count_ ? count_ : work;
    }

    while (stage_ == Stage::Layers) {
        // The second test stops while k + 1 is still below kNoWin, so a real distance cannot be
        // mistaken for it.
        if (unresolved_.empty() || layer_ >= kNoWin - 1) {
            stage_ = Stage::Done;
            break;
        }
        const uint16_t k = layer_;
        const uint16_t reach = static_cast<uint16_t>(k + 1);
        for (; next_ < unresolved_.size() && work > 0; ++next_, --work) {
            const uint32_t index = unresolved_[next_];
            bool reached = false;
            for (uint32_t e = offsets_[index]; e < offsets_[index + 1]; ++e) {
                // Positions resolved in this sweep get k + 1, not k, so they cannot draw others
                // into the same layer and the order within a sweep does not matter.
                if (distance_[edges_[e] & ~kWinBit] == k) {
                    reached = true;
                    break;
                }
            }
            if (reached) {
                distance_[index] = reach;
            } else {
                // The unresolved list is compacted in place: kept_ never passes next_, so no entry
                // is overwritten before it is read. Both are members because a layer may be spread
                // over several calls.
                unresolved_[kept_++] = index;
            }
        }
        if (next_ < unresolved_.size()) return false;
        // A layer that reached nothing ends the pass: the rest can never win.
        if (kept_ == unresolved_.size()) {
            stage_ = Stage::Done;
            break;
        }
        maxDistance_ = reach;
        unresolved_.resize(kept_);
        next_ = 0;
        kept_ = 0;
        layer_ = reach;
        if (work == 0) return false;
    }

    std::vector<uint32_t>().swap(unresolved_);
    // Distances alone answer the lookups below, which list moves from the grid again; the edges
    // are by far the larger arrays and stay only on request.
    if (!keepMoves_) {
        std::vector<uint32_t>().swap(offsets_);
        std::vector<uint32_t>().swap(edges_);
    }
    return true;
}

// `index` is set only on success. The kind must match exactly, as the same number means another
// position in another kind.
bool KindAnalysis::indexOf(const BoardGrid& grid, uint32_t& index) const {
    if (!ok()) return false;
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind) || kind != kind_) return false;
    if (grid.cells.size() != static_cast<std::size_t>((grid.height + 2) * grid.stride))
        return false;
    index = encode(grid.cells);
    return true;
}

BoardGrid KindAnalysis::gridAt(uint32_t index) const {
    BoardGrid grid = kind_.emptyGrid();
    // An index out of range gives the kind's grid without pieces.
    if (index < count_) decode(index, grid.cells);
    return grid;
}

std::string KindAnalysis::layoutAt(uint32_t index) const {
    return gridAt(index).layout();
}

uint16_t KindAnalysis::distanceOf(const BoardGrid& grid) const {
    uint32_t index = 0;
    // kNoWin thus stands both for a grid this table does not cover and for a position that cannot
    // be won.
    if (!indexOf(grid, index)) return kNoWin;
    return distance_[index];
}

Move KindAnalysis::firstShortestMove(const BoardGrid& grid) const {
    const uint16_t d = distanceOf(grid);
    if (d == kNoWin) return Move{};
    BoardGrid copy = grid;
    for (const Move& m : copy.legalMoves()) {
        copy.applyMove(m);
        // At distance 1 the move itself must win; the position after it has a distance of its own
        // as a start, not 0.
        const bool found = d == 1 ? copy.isWinningMove(m) : distance_[encode(copy.cells)] == d - 1;
        copy.revertMove(m);
        if (found) return m;
    }
    return Move{};
}

std::vector<Move> KindAnalysis::shortestSolution(const BoardGrid& grid) const {
    std::vector<Move> solution;
    BoardGrid copy = grid;
    // Each move lowers the distance by one, so a start at distance 3 goes 3, 2, 1 and returns
    // after three moves. An empty result means there is no solution or the grid is not covered.
    for (;;) {
        const Move m = firstShortestMove(copy);
        if (!m.isReal()) return {};
        solution.push_back(m);
        copy.applyMove(m);
        // Tested before the next lookup, which would treat the ball on the hole as a new start and
        // go on.
        if (copy.isWinningMove(m)) return solution;
    }
}
