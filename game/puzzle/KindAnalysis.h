// Every position of a board kind with its moves and its exact distance to a win.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/Move.h"

// Positions are numbered by a perfect index:
//   index = (ball * blockSets + blockRank) * slashSets + slashRank
// where `ball` is the ball's place among the open cells (rising grid index), `blockRank` the rank
// of the block set among the open cells other than the ball, and `slashRank` the rank of the slash
// set among the cells left after that (combinatorial number system). So the whole kind lives in
// flat arrays: 5x5 with four blocks has 25 x C(24, 4) = 265,650 positions.
//
// The distance of a position is the length of a shortest solution from it: 1 when some move brings
// the ball to rest on the hole, otherwise one more than the nearest successor. It is found for all
// positions at once by a backward breadth-first pass from the positions that can win at once.
// A position holding the ball on the hole is no win by itself; its distance counts its moves.
class KindAnalysis {
public:
    // Distance of a position from which the ball can never be brought to rest on the hole.
    static constexpr uint16_t kNoWin = 0xFFFF;

    // Analyses the whole kind. With keepMoves false the move lists are dropped once distances are
    // known, which is all a hint needs. A kind with too many positions to index in 31 bits, or
    // pieces that do not fit, gives an empty analysis (ok() false).
    explicit KindAnalysis(const BoardKind& kind, bool keepMoves = true);

    // The same analysis in steps, for a caller that cannot spend the better part of a second at
    // once (a page without threads builds a table between frames): the analysis is set up but
    // not built, and ok() stays false until buildSome() has finished it.
    struct InSteps {};
    KindAnalysis(const BoardKind& kind, bool keepMoves, InSteps);
    // Builds on for about `work` positions' worth (each position's moves found once, then each
    // position still without a distance looked at once per distance layer); true once the
    // analysis is complete, or when there is nothing to build (a kind too large or ill-fitting).
    bool buildSome(uint32_t work);

    bool ok() const { return count_ > 0 && stage_ == Stage::Done; }
    const BoardKind& kind() const { return kind_; }
    uint32_t positionCount() const { return count_; }

    uint16_t distance(uint32_t index) const { return distance_[index]; }
    const std::vector<uint16_t>& distances() const { return distance_; }
    // Largest finite distance in the kind (0 when nothing can win).
    uint16_t maxDistance() const { return maxDistance_; }

    // Moves of a position in generation order, as successor indices; an entry with kWinBit set is
    // the winning move (its successor is the position with the ball on the hole). Empty when the
    // analysis was made with keepMoves false.
    static constexpr uint32_t kWinBit = 0x80000000u;
    const uint32_t* movesBegin(uint32_t index) const { return edges_.data() + offsets_[index]; }
    const uint32_t* movesEnd(uint32_t index) const { return edges_.data() + offsets_[index + 1]; }

    // Index of a grid's position; false when the grid is not of this kind.
    [[nodiscard]] bool indexOf(const BoardGrid& grid, uint32_t& index) const;
    // The grid of a position.
    BoardGrid gridAt(uint32_t index) const;
    // The layout text of a position, rows from the top: kHole marks the hole when it is empty; a
    // piece lying on the hole is written as the piece, as levels do (the reader then puts the hole
    // back at row height - 2, column 3, which is only right for kinds that keep it there).
    std::string layoutAt(uint32_t index) const;

    // Length of a shortest solution from the grid's position, or kNoWin (also when the grid is not
    // of this kind).
    uint16_t distanceOf(const BoardGrid& grid) const;
    // The first move in generation order that begins a shortest solution, or {0, 0, 0} when there
    // is none or the grid is not of this kind.
    Move firstShortestMove(const BoardGrid& grid) const;
    // A shortest solution made of such first moves; empty when there is none.
    std::vector<Move> shortestSolution(const BoardGrid& grid) const;

    // A position as bit sets over the open cells (bit j: the j-th open cell by grid index).
    struct Pieces {
        int ball = 0;
        uint64_t blocks = 0;
        uint64_t slashes = 0;
    };
    // The pieces of the cells of a grid of this kind, without checking the kind.
    Pieces piecesOf(const std::vector<char>& cells) const;
    // The pieces after moving the piece `piece` (a CellChar piece) from m.from to m.to.
    Pieces afterMove(const Pieces& pieces, const Move& m, char piece) const;
    uint32_t encode(const Pieces& pieces) const;
    // Index of a position given by the cells of a grid of this kind, without checking the kind.
    uint32_t encode(const std::vector<char>& cells) const { return encode(piecesOf(cells)); }

private:
    Pieces decode(uint32_t index) const;
    void decode(uint32_t index, std::vector<char>& cells) const;
    void place(const Pieces& pieces, std::vector<char>& cells) const;
    // Sets up the indexing; false for a kind that cannot be analysed.
    bool setUp();

    // How far a build in steps has come: every position's moves (Forward), the winners' seeds
    // (Seed), then one distance layer after another (Layers).
    enum class Stage { Forward, Seed, Layers, Done };

    BoardKind kind_;
    bool keepMoves_ = true;
    Stage stage_ = Stage::Forward;
    uint32_t next_ = 0;  // Forward: the next position; Layers: the next unresolved entry
    std::vector<uint32_t> winners_;     // positions with a winning move, rising
    std::vector<uint32_t> unresolved_;  // Layers: positions still without a distance
    std::size_t kept_ = 0;              // Layers: unresolved entries kept so far in this layer
    uint16_t layer_ = 1;                // Layers: the distance being spread from
    std::vector<int> open_;             // open cells by rising grid index
    std::vector<int> openSlot_;         // grid index -> place in open_, -1 for other cells
    uint32_t blockSets_ = 0;
    uint32_t slashSets_ = 0;
    uint32_t count_ = 0;
    std::vector<uint16_t> distance_;
    uint16_t maxDistance_ = 0;
    std::vector<uint32_t> offsets_;  // move list of position i: edges_[offsets_[i], offsets_[i+1])
    std::vector<uint32_t> edges_;
};
