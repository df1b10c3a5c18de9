// The endless tally's text and counts.
#include "game/puzzle/EndlessTally.h"

#include <sstream>

// Reads the tally from parts split at semicolons and writes it back with every difficulty in
// enumerator order, zeros included. A part is taken whole or skipped, and when a difficulty
// appears twice the last readable part holds. Both ways of solving raise `solved`, so `withHelp`
// is a share of it.
EndlessTally EndlessTally::parse(const std::string& text) {
    EndlessTally tally;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ';');) {
        std::istringstream fields(part);
        std::string name;
        Count c;
        Difficulty d;
        if (!(fields >> name >> c.solved >> c.stars >> c.withHelp)) continue;
        if (!Difficulties::fromId(name, d) || c.solved < 0 || c.stars < 0 || c.withHelp < 0)
            continue;
        tally.counts_[Difficulties::numberOf(d)] = c;
    }
    return tally;
}

std::string EndlessTally::text() const {
    std::string out;
    for (int i = 0; i < kDifficultyCount; ++i) {
        const Count& c = counts_[i];
        if (i > 0) out += ';';
        out += std::string(Difficulties::id(Difficulties::at(i))) + " " + std::to_string(c.solved) +
               " " + std::to_string(c.stars) + " " + std::to_string(c.withHelp);
    }
    return out;
}

void EndlessTally::addSolved(Difficulty d, int stars) {
    Count& c = counts_[Difficulties::numberOf(d)];
    ++c.solved;
    // One puzzle adds 0 to 3 stars: 5 adds 3, and -1 adds 0.
    c.stars += stars < 0 ? 0 : stars > 3 ? 3 : stars;
}

void EndlessTally::addSolvedWithHelp(Difficulty d) {
    Count& c = counts_[Difficulties::numberOf(d)];
    ++c.solved;
    ++c.withHelp;
}
