// What both platforms' text rasterisers share: the device alignment code of a label.
#include "engine/platform/BitmapDC.h"

#include "engine/platform/TextPlacement.h"

namespace engine {

uint8_t BitmapDC::alignmentCode(TextHAlignment h, TextVAlignment v) {
    const uint8_t low = h == TextHAlignment::Left    ? TextPlacement::kAlignLeft
                        : h == TextHAlignment::Right ? TextPlacement::kAlignRight
                                                     : TextPlacement::kAlignCentre;
    const uint8_t high = v == TextVAlignment::Top      ? TextPlacement::kAlignTop
                         : v == TextVAlignment::Bottom ? TextPlacement::kAlignBottom
                                                       : TextPlacement::kAlignMiddle;
    return static_cast<uint8_t>(high << 4 | low);
}

}  // namespace engine
