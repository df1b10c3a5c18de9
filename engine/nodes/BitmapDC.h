// The process-wide text rasteriser: draws text white on transparent into a 32-bit bitmap.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/nodes/TextAlignment.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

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

// Fonts are looked up by family name through fontconfig, so "Arial" comes out as whatever the
// system maps it to and an unknown family falls back to the default sans face. Lives until exit;
// main thread only (one shared layout, no locking), apart from the start-up warm-up below.
class BitmapDC {
public:
    // Device alignment code: low nibble horizontal (1 left, 2 right, 3 centre), high nibble
    // vertical (1 top, 2 bottom, 3 centre).
    static uint8_t alignmentCode(TextHAlignment h, TextVAlignment v);

    // Created on first use. Waits for a warm-up still running, which owns it until then.
    static BitmapDC& instance();

    // Creates the rasteriser and renders `texts` on a thread of its own, so that loading the
    // font configuration and the faces overlaps whatever the main thread does meanwhile (opening
    // the window). Only before the first instance(); a second call does nothing.
    static void warmUpInBackground(std::vector<WarmUpText> texts);

    // Renders UTF-8 text with the font `fontName` at `fontSize` whole pixels (0 keeps the default
    // size) into a box of boxWidth x boxHeight pixels; 0 for either side fits the text on that
    // side. A box width wraps lines at word breaks; each line is placed by the alignment code.
    // False (and an empty bitmap) when there is nothing to draw.
    [[nodiscard]] bool renderText(const std::string& text, const std::string& fontName,
                                  int fontSize, int boxWidth, int boxHeight, uint8_t alignCode,
                                  TextBitmap& out);

    // About the text laid out by the last renderText: glyphs no installed font could show, and
    // the font families actually used, in order of first use.
    int lastUnknownGlyphs() const { return lastUnknownGlyphs_; }
    const std::vector<std::string>& lastFamilies() const { return lastFamilies_; }

    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

private:
    BitmapDC();
    ~BitmapDC();

    // The one rasteriser, created on first use, without waiting for the warm-up.
    static BitmapDC& shared();

    void createPango();
    void destroyPango();
    bool selectFont(const std::string& name, int size);
    void resetToDefaultFont();
    // Whether the font in place (after a failed selectFont, the default one) can be loaded.
    bool defaultFontLoads();
    // Says once per face name that the face cannot be used, and what is drawn instead.
    void reportUnusableFace(const std::string& name);
    void prepareLayout(const std::string& text, int wrapWidth);
    int drawText(const std::string& text, int cx, int cy, uint8_t alignCode, TextBitmap& out);
    void noteFontsUsed();

    PangoFontMap* fontMap_ = nullptr;       // owned
    PangoContext* context_ = nullptr;       // owned
    PangoLayout* layout_ = nullptr;         // owned, reused for every text
    PangoFontDescription* font_ = nullptr;  // owned; the font in place
    std::string fontFile_;                  // font file currently added, empty when none
    std::string fontFace_;                  // face name of the font in place
    int fontSize_ = 0;                      // pixel size of the font in place
    int lastUnknownGlyphs_ = 0;
    std::vector<std::string> lastFamilies_;
    std::set<std::string> reportedFaces_;
};

}  // namespace engine
