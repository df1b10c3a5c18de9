// The page's text rasteriser: the browser's canvas 2D text, measured and drawn by
// engine/platform/web/text.js where TextPlacement puts it, as on the desktop.
#include "engine/platform/BitmapDC.h"

#include <vector>

#include "engine/platform/TextPlacement.h"

extern "C" {
// Lays the text out in the page's text canvas: its lines no wider than boxWidth (0: broken only
// at line breaks). Writes the widest line's width and the lines' height to `size`; returns the
// number of lines.
int tobirando_text_measure(const char* text, const char* face, int fontSize, int boxWidth,
                           int* size);
// The width of each line laid out, one int each.
void tobirando_text_line_widths(int* widths);
// Draws the lines laid out into a width x height bitmap, line i at left edge lefts[i] and top
// `top` plus i line heights, clipped to the rectangle when `clipped`; returns the number of
// characters no font could show.
int tobirando_text_draw(int width, int height, int top, const int* lefts, int clipped, int clipX,
                        int clipY, int clipWidth, int clipHeight);
// Copies the last drawn bitmap's coverage into `rgba` as white with that alpha.
void tobirando_text_pixels(unsigned char* rgba);
}

namespace engine {

namespace {

// What is used until a font is asked for: the sizes the desktop's default face is drawn at.
constexpr int kDefaultSize = 12;

class CanvasRasterizer final : public BitmapDC {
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
        int measured[2] = {};
        const int lineCount =
            tobirando_text_measure(text.c_str(), face.c_str(), pixels, boxWidth, measured);
        const TextPlacement placed =
            TextPlacement::place(measured[0], measured[1], boxWidth, boxHeight, alignCode);
        if (lineCount <= 0 || !placed.drawable()) return false;
        std::vector<int> lefts(static_cast<std::size_t>(lineCount));
        tobirando_text_line_widths(lefts.data());
        for (int& left : lefts)
            left = placed.lineLeft(left);
        lastUnknownGlyphs_ = tobirando_text_draw(placed.width, placed.height, placed.textY,
                                                 lefts.data(), placed.clipped ? 1 : 0, placed.textX,
                                                 placed.textY, placed.textWidth, placed.textHeight);
        out.width = placed.width;
        out.height = placed.height;
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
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

BitmapDC& BitmapDC::instance() {
    // Never destroyed: labels may still be rebuilt by objects torn down at exit.
    static CanvasRasterizer* shared = new CanvasRasterizer();
    return *shared;
}

void BitmapDC::warmUpInBackground(std::vector<WarmUpText>) {
    // A page has no thread to spare: the browser loads a face when it first draws with it.
}

}  // namespace engine
