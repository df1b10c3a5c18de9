// New puzzles of every board family at a chosen difficulty, each with its exact par.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/Difficulty.h"
#include "game/puzzle/KindAnalysis.h"
#include "game/puzzle/PuzzleTables.h"

// A puzzle is a starting position of one of the family's kinds whose distance in the kind's
// table (its par) lies in the difficulty's band. It is chosen as the catalogue's levels are:
// every piece is needed (without any one of them the par changes or no solution is left), and
// among a few such candidates the one with the fewest shortest solutions and, from par 3 on,
// none that starts with the ball. The ball never starts on the hole.
//
// The seed decides everything, through PuzzleRandom and integer arithmetic, so one seed gives
// one board on every platform. Choosing the kind and par needs no table (plan); the search
// needs the tables of the kind and of the kinds with one piece fewer (tablesFor), which a
// screen builds in steps beforehand.
class PuzzleGenerator {
public:
    struct Band {
        int lowest = 0;
        int highest = 0;
    };
    // The pars of a difficulty on a family; bands rise and do not overlap.
    static Band band(BoardFamily family, Difficulty difficulty);
    // The pars a kind of the family offers enough good puzzles at (at least kMinSupply
    // positions where every piece is needed), as [lowest, highest]; {0, 0} for a kind outside
    // the family.
    static Band viablePars(BoardFamily family, const BoardKind& kind);
    static constexpr int kMinSupply = 16;

    // What a seed asks for, settled before any table exists.
    struct Plan {
        BoardFamily family = BoardFamily::Plain4x4;
        Difficulty difficulty = Difficulty::Easy;
        BoardKind kind;
        int par = 0;
        uint64_t seed = 0;
    };
    static Plan plan(BoardFamily family, Difficulty difficulty, uint64_t seed);
    // The same with the par band given outright (the daily puzzle narrows a band).
    static Plan plan(BoardFamily family, Difficulty difficulty, Band pars, uint64_t seed);
    // The kinds whose tables generate() reads: the plan's, then those with one piece fewer.
    static std::vector<BoardKind> tablesFor(const Plan& plan);
    // Every table any puzzle of the family reads, so that one puzzle after another never waits.
    static std::vector<BoardKind> tablesForFamily(BoardFamily family);

    // What makes a starting position a good puzzle, as the catalogue's generator measures it.
    struct Quality {
        int par = 0;
        bool everyPieceNeeded = false;
        // Shortest solutions, counted up to kSolutionCap.
        uint32_t solutions = 0;
        // Some shortest solution starts with a ball move.
        bool ballFirst = false;
        // The catalogue generator's potential: higher is better.
        int64_t score() const;
    };
    static constexpr uint32_t kSolutionCap = 1u << 20;
    // Measures position `index` of `table`'s kind; reads the tables of the kinds with one piece
    // fewer from `tables` (built there when missing).
    static Quality measure(const KindAnalysis& table, uint32_t index, PuzzleTables& tables);

    struct Puzzle {
        BoardFamily family = BoardFamily::Plain4x4;
        Difficulty difficulty = Difficulty::Easy;
        BoardKind kind;
        // The position in the kind's table.
        uint32_t index = 0;
        int width = 0;
        int height = 0;
        // Rows from the top, as level tables write them (a piece on the hole shown as itself).
        std::string layout;
        Quality quality;
        int par() const { return quality.par; }
    };
    // The puzzle of a plan; builds any table it needs that is missing. The plan's kind always
    // has positions at its par, so there is always a puzzle.
    static Puzzle generate(const Plan& plan, PuzzleTables& tables);
    static Puzzle generate(BoardFamily family, Difficulty difficulty, uint64_t seed,
                           PuzzleTables& tables) {
        return generate(plan(family, difficulty, seed), tables);
    }

    // Candidates measured in full before the best is taken; fewer when one scores the most a
    // candidate can.
    static constexpr int kCandidates = 12;
};
