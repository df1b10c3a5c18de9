// Fourteen real levels from the packs, with their pars, shared by the tests and the hint benchmark.
#pragma once

// The layout holds width * height characters, rows from the top. A layout without an H has a piece
// lying on the hole.
struct QuotedLevel {
    const char* name;
    int par;
    int width;
    int height;
    const char* layout;
};

// These repeat the fixed rows of packPlans(), pars included, so a changed row must be changed in
// both places. The array is inline, so all files that include it share one copy.
inline constexpr QuotedLevel kQuotedLevels[] = {
    {"Basic Pack 1", 2, 4, 4, "o..B......H...B."},
    {"Basic Pack 4", 2, 4, 4, "...B......oB...."},
    {"Basic Pack 16", 4, 5, 5, ".B.........oH........B..."},
    {"Basic Pack 150", 13, 5, 5, "............H......B...Bo"},
    {"5x4 Pack 1", 3, 5, 4, "..o.........HB.B...."},
    {"5x4 Pack 3", 3, 5, 4, "..B......B..o......."},
    {"5x5-4 Pack 1", 3, 5, 5, "W...W.....B.HB.o....W...W"},
    {"5x5-4 Pack 17", 6, 5, 5, "W...W.......B.B...o.W..BW"},
    {"5x5-2 Pack 1", 3, 5, 5, "W.....B.....HB......o...W"},
    {"Slash 4x4 Pack 1", 2, 4, 4, ".Bo./.B...H....."},
    {"Slash 4x4 Pack 7", 2, 4, 4, ".....././.B.o..."},
    {"Slash 5x4 Pack 1", 2, 5, 4, "...../o.....HB.B...."},
    {"Slash 5x5 Pack 1", 2, 5, 5, ".........../HB......o...B"},
    {"Slash 5x5 Pack 150", 9, 5, 5, "B...........H....../.../o"},
};
