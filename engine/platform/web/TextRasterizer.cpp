// The page's text rasteriser: the browser's canvas 2D text, laid out and aligned as on the
// desktop (engine/platform/web/text.js draws).
#include "engine/platform/TextRasterizer.h"

extern "C" {
// Lays the text out in the page's text canvas and draws it; writes the bitmap's width, height
// and the count of characters no font could show to `result`. False when there is nothing to
// draw.
int tobirando_text_render(const char* text, const char* face, int size, int boxWidth, int boxHeight,
                          int alignCode, int* result);
// Copies the last drawn bitmap's coverage into `rgba` as white with that alpha.
void tobirando_text_pixels(unsigned char* rgba);
}

namespace engine {

namespace {

// What is used until a font is asked for: the sizes the desktop's default face is drawn at.
constexpr int kDefaultSize = 12;
// Bitmaps are handed on with 16-bit sides; anything larger is refused rather than truncated.
constexpr int kMaxSide = 65535;

class CanvasRasterizer final : public TextRasterizer {
public:
    bool renderText(const std::string& text, const std::string& fontName, int fontSize,
                    int boxWidth, int boxHeight, uint8_t alignCode, TextBitmap& out) override {
        out = TextBitmap();
        lastUnknownGlyphs_ = 0;
        if (text.empty()) return false;
        int pixels = fontSize != 0 ? fontSize : kDefaultSize;
        if (pixels < 0) pixels = -pixels;
        // A font file names its face after the file; anything else may carry a folder prefix.
        std::string face = fontName.substr(fontName.find_last_of('/') + 1);
        if (face.find(".ttf") != std::string::npos || face.find(".TTF") != std::string::npos) {
            face.erase(face.find_last_of('.'));
        }
        int result[3] = {};
        if (!tobirando_text_render(text.c_str(), face.c_str(), pixels, boxWidth, boxHeight,
                                   alignCode, result)) {
            return false;
        }
        const int width = result[0];
        const int height = result[1];
        lastUnknownGlyphs_ = result[2];
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
        out.width = width;
        out.height = height;
        out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        tobirando_text_pixels(out.rgba.data());
        return true;
    }

    int lastUnknownGlyphs() const override { return lastUnknownGlyphs_; }
    // The browser does not say which of the faces it falls back on drew a text.
    const std::vector<std::string>& lastFamilies() const override { return noFamilies_; }

private:
    int lastUnknownGlyphs_ = 0;
    std::vector<std::string> noFamilies_;
};

}  // namespace

TextRasterizer& TextRasterizer::instance() {
    // Never destroyed: labels may still be rebuilt by objects torn down at exit.
    static CanvasRasterizer* shared = new CanvasRasterizer();
    return *shared;
}

void TextRasterizer::warmUpInBackground(std::vector<WarmUpText>) {
    // A page has no thread to spare: the browser loads a face when it first draws with it.
}

}  // namespace engine
