// The process-wide text rasteriser: draws text white on transparent into a 32-bit bitmap.
#include "engine/nodes/BitmapDC.h"

#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

bool namesFontFile(const std::string& name) {
    return name.find(".ttf") != std::string::npos || name.find(".TTF") != std::string::npos;
}

}  // namespace

uint8_t BitmapDC::alignmentCode(TextHAlignment h, TextVAlignment v) {
    uint8_t low = h == TextHAlignment::Left    ? TextRasterizer::kAlignLeft
                  : h == TextHAlignment::Right ? TextRasterizer::kAlignRight
                                               : TextRasterizer::kAlignCentre;
    uint8_t high = v == TextVAlignment::Top      ? TextRasterizer::kAlignTop
                   : v == TextVAlignment::Bottom ? TextRasterizer::kAlignBottom
                                                 : TextRasterizer::kAlignMiddle;
    return static_cast<uint8_t>(high << 4 | low);
}

BitmapDC& BitmapDC::instance() {
    // Never destroyed: labels may still be rebuilt by objects torn down at exit.
    static BitmapDC* shared = new BitmapDC(TextRasterizer::instance());
    return *shared;
}

void BitmapDC::warmUpInBackground(std::vector<WarmUpText> texts) {
    TextRasterizer::warmUpInBackground(std::move(texts));
}

bool BitmapDC::renderText(const std::string& text, const std::string& fontName, int fontSize,
                          int boxWidth, int boxHeight, uint8_t alignCode, TextBitmap& out) {
    // A font file is named as a resource; the text engine wants where it is.
    const std::string font =
        namesFontFile(fontName) ? FileUtils::instance()->fullPath(fontName) : fontName;
    return rasterizer_.renderText(text, font, fontSize, boxWidth, boxHeight, alignCode, out);
}

}  // namespace engine
