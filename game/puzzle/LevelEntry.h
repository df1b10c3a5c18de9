// One row of a level table: a puzzle's par, board size and starting layout.
#pragma once

#include <cstdint>

// A level table is an array of these closed by a row whose fields are all zero; the terminator
// is how every reader finds the end, since the packs differ in size.
struct LevelEntry {
    // Moves of a shortest solution; 0 only in the terminating row.
    int32_t par;
    // Board columns, 4 or 5.
    int32_t width;
    // Board rows, 4 or 5.
    int32_t height;
    // width x height cell characters, top row first; null only in the terminating row.
    // Points at static text: never freed.
    const char* layout;
};
