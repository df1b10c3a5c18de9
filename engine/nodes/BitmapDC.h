// The process-wide text rasteriser: draws text white on transparent into a 32-bit bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/TextAlignment.h"
#include "engine/platform/TextRasterizer.h"

namespace engine {

// What labels rasterise their text with: the platform's text engine (TextRasterizer), with the
// label's alignment as a device alignment code and font files named as resources. Lives until
// exit; main thread only.
class BitmapDC {
public:
    // Device alignment code: low nibble horizontal (1 left, 2 right, 3 centre), high nibble
    // vertical (1 top, 2 bottom, 3 centre).
    static uint8_t alignmentCode(TextHAlignment h, TextVAlignment v);

    // Created on first use. Waits for a warm-up still running, which owns the rasteriser until
    // then.
    static BitmapDC& instance();

    // Loads the fonts of `texts` ahead of their first use, beside whatever the main thread does
    // meanwhile (see TextRasterizer::warmUpInBackground). Only before the first instance().
    static void warmUpInBackground(std::vector<WarmUpText> texts);

    // Renders UTF-8 text with the font `fontName` (a family name, or a font file's resource name
    // ending in ".ttf") at `fontSize` whole pixels (0 keeps the default size) into a box of
    // boxWidth x boxHeight pixels; 0 for either side fits the text on that side. A box width
    // wraps lines at word breaks; each line is placed by the alignment code. False (and an empty
    // bitmap) when there is nothing to draw.
    [[nodiscard]] bool renderText(const std::string& text, const std::string& fontName,
                                  int fontSize, int boxWidth, int boxHeight, uint8_t alignCode,
                                  TextBitmap& out);

    // About the text laid out by the last renderText: glyphs no installed font could show, and
    // the font families actually used, in order of first use.
    int lastUnknownGlyphs() const { return rasterizer_.lastUnknownGlyphs(); }
    const std::vector<std::string>& lastFamilies() const { return rasterizer_.lastFamilies(); }

    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

private:
    explicit BitmapDC(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}

    TextRasterizer& rasterizer_;  // the platform's, never destroyed
};

}  // namespace engine
