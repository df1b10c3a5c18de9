// Puzzles of endless play solved and the stars they earned, per difficulty.
#pragma once

#include <array>
#include <string>

#include "game/puzzle/Difficulty.h"

// Kept in the settings as one text, "easy 12 31 1;medium 3 8 0;hard 0 0 0;expert 0 0 0": per
// difficulty the puzzles solved, their stars, and those solved with the solution shown (which
// earn none). Unreadable parts count as nothing. A solution is added to the tally as stored at
// that moment, so two games running at once both count.
class EndlessTally {
public:
    struct Count {
        int solved = 0;
        int stars = 0;
        int withHelp = 0;
    };

    static EndlessTally parse(const std::string& text);
    std::string text() const;

    const Count& of(Difficulty d) const { return counts_[Difficulties::numberOf(d)]; }
    void addSolved(Difficulty d, int stars);
    void addSolvedWithHelp(Difficulty d);

private:
    std::array<Count, kDifficultyCount> counts_{};
};
