// The process-wide text rasteriser: draws text white on transparent into a 32-bit bitmap with
// the platform's text engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TextAlignment.h"

namespace engine {

// Rasterised text, rows from the top, 4 bytes per pixel in R, G, B, A order. The colour is
// always white; alpha carries the glyph coverage and is not premultiplied.
struct TextBitmap {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// A text rasterised once at start-up so that its font is loaded before it is needed.
struct WarmUpText {
    std::string text;
    std::string fontName;
    int fontSize = 0;
};

// Pango with fontconfig on the desktop, the browser's canvas 2D text in a page. Fonts are asked
// for by family name, so "Arial" comes out as whatever the system maps it to and an unknown
// family falls back to the default sans face; glyphs a face lacks come from one that has them.
// Both measure and wrap the same way: lines are as high as the font's ascent plus descent, a
// box width wraps lines at word breaks (and between Japanese characters); both place the text by
// TextPlacement: each line by the alignment code within the text's own width, the text within
// the box. What labels rasterise their text with. Lives until exit; main thread only, apart from
// the start-up warm-up below.
class BitmapDC {
public:
    // Device alignment code of a label's alignments: low nibble horizontal (1 left, 2 right,
    // 3 centre), high nibble vertical (1 top, 2 bottom, 3 centre); see TextPlacement.
    static uint8_t alignmentCode(TextHAlignment h, TextVAlignment v);

    // The platform's rasteriser, created on first use. Waits for a warm-up still running, which
    // owns it until then.
    static BitmapDC& instance();

    // Creates the rasteriser and renders `texts` ahead of their first use, where the platform
    // can do so beside the main thread (the desktop, on a thread of its own, while the window
    // opens; a page loads its fonts when first drawn and does nothing here). Only before the
    // first instance(); a second call does nothing.
    static void warmUpInBackground(std::vector<WarmUpText> texts);

    virtual ~BitmapDC() = default;

    // Renders UTF-8 text with the font `fontName` (a family name, or a font file's path ending in
    // ".ttf", whose face is named after the file) at `fontSize` whole pixels (0 keeps the default
    // size) into a box of boxWidth x boxHeight pixels; 0 for either side fits the text on that
    // side. A box shorter than the text clips it. Broken UTF-8 shows replacement characters.
    // False (and an empty bitmap) when there is nothing to draw.
    [[nodiscard]] virtual bool renderText(const std::string& text, const std::string& fontName,
                                          int fontSize, int boxWidth, int boxHeight,
                                          uint8_t alignCode, TextBitmap& out) = 0;

    // About the text laid out by the last renderText: glyphs no installed font could show, and
    // the font families actually used, in order of first use (as far as the platform can tell).
    virtual int lastUnknownGlyphs() const = 0;
    virtual const std::vector<std::string>& lastFamilies() const = 0;

protected:
    BitmapDC() = default;
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
};

}  // namespace engine
