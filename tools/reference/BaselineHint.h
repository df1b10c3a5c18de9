// The hint search written plainly (text keys, a fresh move list per position): the reference the
// fast hint is checked and timed against.
#pragma once

#include <string>
#include <unordered_map>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/Move.h"

class BaselineHint {
public:
    // Iterative deepening to maxHintDepth (13) over a private copy of the grid; {0, 0, 0} when
    // nothing within that many moves wins.
    Move findHint(const BoardGrid& grid);

private:
    bool search(int depth, int remaining, int last);
    std::string stateKey() const;

    BoardGrid grid_;
    std::unordered_map<std::string, int> visited_;
};
