// Where a link into the game points: a pack's level, or a code left to the links of codes.
#pragma once

#include <string>
#include <vector>

struct PackInfo;

// The place a link names after its '#': "PACK/LEVEL" is a level of one of the packs the pack
// list offers, by the pack's short name (its display name in lower case, without " Pack", a
// space as "-": "basic", "5x5-2", "slash-5x5") and the level's number from 1. Anything else is
// kept as `code`, for the links that carry a level's own code.
struct PlaceLink {
    const PackInfo* pack = nullptr;
    int level = -1;  // 0-based; set with `pack`
    std::string code;

    // `offered` lists the display names of the packs a link may open.
    static PlaceLink parse(const std::string& place, const std::vector<const char*>& offered);
    static std::string shortName(const PackInfo& pack);
};
