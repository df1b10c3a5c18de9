// The parameters a label hands to the text rasteriser for one rebuild.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/TextAlignment.h"

namespace engine {

struct RasterSpec {
    std::string fontName;
    int fontSize = 0;  // whole pixels
    TextHAlignment alignX = TextHAlignment::Left;
    TextVAlignment alignY = TextVAlignment::Top;
    Size dimensions;    // 0 on a side fits the text on that side
    Color3B fillColor;  // the rasteriser draws white regardless; the sprite tints
    bool shadowEnabled = false;
    bool strokeEnabled = false;
};

}  // namespace engine
