// The desktop's text rasteriser: Pango lays the text out with fontconfig's fonts, Cairo draws it.
#include "engine/platform/BitmapDC.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/TextPlacement.h"

namespace engine {

namespace {

// What is used until a font is asked for, and whenever the asked one cannot be created.
constexpr const char* kDefaultFace = "Sans";
constexpr int kDefaultSize = 12;

// True for kana, CJK ideographs and their punctuation and full-width forms: text that needs a
// Japanese face. Pango is then told the text is Japanese, so fontconfig prefers Japanese faces
// and Japanese glyph variants when the requested family lacks them.
bool looksJapanese(const std::string& text) {
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
            (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
            (c >= 0xFF00 && c <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

bool hasSuffix(const std::string& s, const char* suffix) {
    return s.find(suffix) != std::string::npos;
}

class PangoRasterizer final : public BitmapDC {
public:
    PangoRasterizer();
    ~PangoRasterizer() override;

    bool renderText(const std::string& text, const std::string& fontName, int fontSize,
                    int boxWidth, int boxHeight, uint8_t alignCode, TextBitmap& out) override;
    int lastUnknownGlyphs() const override { return lastUnknownGlyphs_; }
    const std::vector<std::string>& lastFamilies() const override { return lastFamilies_; }

private:
    void createPango();
    void destroyPango();
    bool selectFont(const std::string& name, int size);
    void resetToDefaultFont();
    // Whether the font in place (after a failed selectFont, the default one) can be loaded.
    bool defaultFontLoads();
    // Says once per face name that the face cannot be used, and what is drawn instead.
    void reportUnusableFace(const std::string& name);
    void prepareLayout(const std::string& text, int wrapWidth);
    // Draws the text placed in the box; the text rectangle's height, 0 when nothing was drawn.
    int drawText(const std::string& text, int boxWidth, int boxHeight, uint8_t alignCode,
                 TextBitmap& out);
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

// Both are touched only by the main thread. Once the main thread has the rasteriser (or a
// warm-up began), no further warm-up may start.
struct WarmUp {
    std::thread thread;
    // A process that ends without ever drawing text (no window, say) still lets it finish.
    ~WarmUp() {
        if (thread.joinable()) thread.join();
    }
};
WarmUp warmUp;
bool warmUpClosed = false;

// The one rasteriser, created on first use, without waiting for the warm-up.
PangoRasterizer& shared() {
    // Never destroyed: labels may still be rebuilt by objects torn down at exit.
    static PangoRasterizer* instance = new PangoRasterizer();
    return *instance;
}

}  // namespace

BitmapDC& BitmapDC::instance() {
    // The join hands the rasteriser over whole: nothing of it is touched by two threads at once.
    if (warmUp.thread.joinable()) warmUp.thread.join();
    warmUpClosed = true;
    return shared();
}

void BitmapDC::warmUpInBackground(std::vector<WarmUpText> texts) {
    if (warmUpClosed) return;
    warmUpClosed = true;
    warmUp.thread = std::thread([texts = std::move(texts)] {
        PangoRasterizer& dc = shared();
        TextBitmap ignored;
        for (const WarmUpText& t : texts)
            (void)dc.renderText(t.text, t.fontName, t.fontSize, 0, 0,
                                TextPlacement::kAlignMiddle << 4 | TextPlacement::kAlignCentre,
                                ignored);
    });
}

PangoRasterizer::PangoRasterizer() {
    createPango();
    resetToDefaultFont();
}

PangoRasterizer::~PangoRasterizer() {
    destroyPango();
    if (font_) pango_font_description_free(font_);
}

void PangoRasterizer::createPango() {
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);

    // Grey-scale antialiasing only: the coverage becomes the alpha of white text, so subpixel
    // colour fringes would show as wrong alpha. Whole-pixel metrics keep lines on pixel rows.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);

    layout_ = pango_layout_new(context_);
    pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
}

void PangoRasterizer::destroyPango() {
    if (layout_) g_object_unref(layout_);
    if (context_) g_object_unref(context_);
    if (fontMap_) g_object_unref(fontMap_);
    layout_ = nullptr;
    context_ = nullptr;
    fontMap_ = nullptr;
}

void PangoRasterizer::resetToDefaultFont() {
    if (font_) pango_font_description_free(font_);
    font_ = pango_font_description_new();
    pango_font_description_set_family(font_, kDefaultFace);
    pango_font_description_set_absolute_size(font_, kDefaultSize * PANGO_SCALE);
    fontFace_ = kDefaultFace;
    fontSize_ = kDefaultSize;
}

bool PangoRasterizer::selectFont(const std::string& name, int size) {
    // A font file names its face after the file; anything else may carry a folder prefix.
    std::string face;
    std::string file;
    if (hasSuffix(name, ".ttf") || hasSuffix(name, ".TTF")) {
        // The caller has resolved the file's resource name into its full path.
        file = name;
        size_t slash = name.find_last_of('/');
        face = slash == std::string::npos ? name : name.substr(slash + 1);
        size_t dot = face.find_last_of('.');
        if (dot != std::string::npos) face.erase(dot);
    } else {
        size_t slash = name.find_last_of('/');
        face = slash == std::string::npos ? name : name.substr(slash + 1);
    }
    // No glyph may be larger than a bitmap can be; Pango counts sizes in 1024ths of a pixel, and
    // a size past this would overflow into a negative one, which it refuses with an assertion.
    const long long asked = size != 0 ? std::llabs(static_cast<long long>(size)) : kDefaultSize;
    const int pixels = static_cast<int>(std::min<long long>(asked, TextPlacement::kMaxSide));

    if (face == fontFace_ && pixels == fontSize_ && file == fontFile_) return true;

    bool fontsChanged = false;
    if (!fontFile_.empty()) {
        FcConfigAppFontClear(FcConfigGetCurrent());
        fontFile_.clear();
        fontsChanged = true;
    }
    resetToDefaultFont();
    if (!file.empty()) {
        // A file that cannot be added still leaves its face name to try.
        if (FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                   reinterpret_cast<const FcChar8*>(file.c_str()))) {
            fontFile_ = file;
            fontsChanged = true;
        }
    }
    // A font map caches what fontconfig offered when it was made, so a new one sees the change.
    if (fontsChanged) {
        destroyPango();
        createPango();
    }

    // Fontconfig substitutes a face that is not installed, which counts as success; a name that
    // is not text, or no font at all, cannot be created. The default face then stands in, still
    // at the size asked for.
    pango_font_description_set_absolute_size(font_, pixels * PANGO_SCALE);
    fontSize_ = pixels;
    if (!g_utf8_validate(face.c_str(), static_cast<gssize>(face.size()), nullptr)) return false;
    PangoFontDescription* wanted = pango_font_description_new();
    pango_font_description_set_family(wanted, face.c_str());
    pango_font_description_set_absolute_size(wanted, pixels * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(fontMap_, context_, wanted);
    if (!font) {
        pango_font_description_free(wanted);
        return false;
    }
    g_object_unref(font);
    pango_font_description_free(font_);
    font_ = wanted;
    fontFace_ = face;
    return true;
}

bool PangoRasterizer::defaultFontLoads() {
    PangoFont* font = pango_font_map_load_font(fontMap_, context_, font_);
    if (!font) return false;
    g_object_unref(font);
    return true;
}

void PangoRasterizer::reportUnusableFace(const std::string& name) {
    // Every label asks for its face again; one line per face says all there is to say.
    if (!reportedFaces_.insert(name).second) return;
    if (defaultFontLoads()) {
        log("Text: the font \"%s\" cannot be used; its texts are drawn in the default font",
            name.c_str());
    } else {
        log("Text: no font could be loaded for \"%s\", nor a default one; is any font installed? "
            "Texts will not show",
            name.c_str());
    }
}

void PangoRasterizer::prepareLayout(const std::string& text, int wrapWidth) {
    pango_context_set_language(context_,
                               pango_language_from_string(looksJapanese(text) ? "ja" : "en"));
    pango_layout_context_changed(layout_);
    pango_layout_set_font_description(layout_, font_);
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
    pango_layout_set_width(
        layout_, wrapWidth > 0 ? std::min(wrapWidth, TextPlacement::kMaxSide) * PANGO_SCALE : -1);
    pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
}

void PangoRasterizer::noteFontsUsed() {
    lastUnknownGlyphs_ = pango_layout_get_unknown_glyphs_count(layout_);
    lastFamilies_.clear();
    for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        for (GSList* r = line->runs; r; r = r->next) {
            auto* run = static_cast<PangoGlyphItem*>(r->data);
            if (!run->item->analysis.font) continue;
            PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
            const char* family = pango_font_description_get_family(d);
            std::string name = family ? family : "";
            if (std::find(lastFamilies_.begin(), lastFamilies_.end(), name) ==
                lastFamilies_.end()) {
                lastFamilies_.push_back(name);
            }
            pango_font_description_free(d);
        }
    }
}

int PangoRasterizer::drawText(const std::string& text, int boxWidth, int boxHeight,
                              uint8_t alignCode, TextBitmap& out) {
    // Measure: without a box width the lines break only at line breaks.
    prepareLayout(text, boxWidth > 0 ? boxWidth : 0);
    noteFontsUsed();
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    const TextPlacement placed =
        TextPlacement::place(PANGO_PIXELS_CEIL(logical.width), PANGO_PIXELS_CEIL(logical.height),
                             boxWidth, boxHeight, alignCode);
    if (!placed.drawable()) return 0;
    const int cx = placed.width;
    const int cy = placed.height;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, cx, cy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return 0;
    }
    cairo_t* cr = cairo_create(surface);
    if (placed.clipped) {
        cairo_rectangle(cr, placed.textX, placed.textY, placed.textWidth, placed.textHeight);
        cairo_clip(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 1);

    // Each line is placed by hand inside the text rectangle, so the alignment works on whole
    // pixels the same way for every line.
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle lineRect;
        pango_layout_line_get_extents(line, nullptr, &lineRect);
        const int left = placed.lineLeft(PANGO_PIXELS_CEIL(lineRect.width));
        const double originX = left - static_cast<double>(lineRect.x) / PANGO_SCALE;
        const double baseline =
            placed.textY + static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
        cairo_move_to(cr, originX, baseline);
        pango_cairo_show_layout_line(cr, line);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    out.width = cx;
    out.height = cy;
    out.rgba.assign(static_cast<size_t>(cx) * cy * 4, 255);
    for (int y = 0; y < cy; ++y) {
        const unsigned char* row = src + static_cast<size_t>(y) * stride;
        uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * cx * 4;
        for (int x = 0; x < cx; ++x)
            dst[x * 4 + 3] = row[x];
    }
    cairo_surface_destroy(surface);
    return placed.textHeight > 0 ? placed.textHeight : 0;
}

bool PangoRasterizer::renderText(const std::string& text, const std::string& fontName, int fontSize,
                                 int boxWidth, int boxHeight, uint8_t alignCode, TextBitmap& out) {
    out = TextBitmap();
    if (!selectFont(fontName, fontSize)) reportUnusableFace(fontName);
    if (text.empty()) return false;

    // Broken UTF-8 shows replacement characters rather than being refused.
    std::string valid = text;
    if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) {
        gchar* fixed = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
        valid = fixed;
        g_free(fixed);
    }
    if (drawText(valid, boxWidth, boxHeight, alignCode, out) == 0) {
        out = TextBitmap();
        return false;
    }
    return true;
}

}  // namespace engine
