// The symmetries of a board kind under which the rules, walls and hole stay the same.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/BoardKind.h"

// Works on layout texts (rows from the top, each left to right).
class Symmetry {
public:
    explicit Symmetry(const BoardKind& kind);

    // The smallest text among the layout and its images: equal for mirror or rotated twins.
    std::string canonical(const std::string& layout) const;
    // Number of symmetries, the identity included.
    int count() const { return static_cast<int>(maps_.size()); }

private:
    // maps_[k][i]: where layout cell i goes under symmetry k.
    std::vector<std::vector<int>> maps_;
};
