// One move of a piece: where it started, where it stopped and the slash that turned it.
#pragma once

struct Move {
    int from = 0;
    int to = 0;
    // The slash cell that turned the piece; 0 (a border cell, never a slash) when none did.
    int via = 0;

    // A move that leaves the piece where it was is no move at all; the hint uses {0, 0, 0} for
    // "nothing to suggest".
    bool isReal() const { return to != from; }

    friend bool operator==(const Move& a, const Move& b) {
        return a.from == b.from && a.to == b.to && a.via == b.via;
    }
    friend bool operator!=(const Move& a, const Move& b) { return !(a == b); }
};
