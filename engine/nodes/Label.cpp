// A node showing text drawn with a system font; the texture is rebuilt lazily after changes.
#include "engine/nodes/Label.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/BitmapDC.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/TexelConverter.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

unsigned int wholePixels(float length) {
    return length > 0.0f ? static_cast<unsigned int>(length) : 0u;
}

// Text pixels per design unit: twice the window's pixels per unit (1 without a window). The
// game draws under a perspective camera (the flips need it), which shows the plane of the nodes
// magnified by 0.16 percent, and nodes sit at any fraction of a pixel: a text picture drawn at
// its own size is resampled between its pixels and comes out grey and soft. Drawn at half its
// size, every window pixel averages about four text pixels, and the text stays as crisp as the
// font makes it at every window size.
float rasterScaleNow() {
    Director* director = Director::existingInstance();
    GLView* view = director ? director->view() : nullptr;
    if (!view) return 1.0f;
    const float scale = Label::kTextPixelsPerWindowPixel * view->pixelsPerUnit();
    return scale > 0.0f ? scale : 1.0f;
}

// What makes two rasterised texts alike: the sprite tints the white text, so the colour is no
// part of it.
std::string textKey(const std::string& text, const RasterSpec& spec) {
    char fields[96];
    std::snprintf(fields, sizeof fields, "\x1f%d|%d|%d|%g|%g|%d|%d\x1f", spec.fontSize,
                  static_cast<int>(spec.alignX), static_cast<int>(spec.alignY),
                  static_cast<double>(spec.dimensions.width),
                  static_cast<double>(spec.dimensions.height), spec.shadowEnabled ? 1 : 0,
                  spec.strokeEnabled ? 1 : 0);
    return spec.fontName + fields + text;
}

// The text drawn white on transparent by the shared text rasteriser, alpha not premultiplied;
// autoreleased, or null for empty text or when nothing could be drawn.
Texture2D* textTexture(const std::string& text, const RasterSpec& spec) {
    if (text.empty()) return nullptr;
    TextBitmap bitmap;
    // A font file is named as a resource; the text engine wants where it is.
    const bool fontFile = spec.fontName.find(".ttf") != std::string::npos ||
                          spec.fontName.find(".TTF") != std::string::npos;
    const std::string font =
        fontFile ? FileUtils::instance()->fullPath(spec.fontName) : spec.fontName;
    if (!BitmapDC::instance().renderText(
            text.c_str(), font, spec.fontSize, static_cast<int>(spec.dimensions.width),
            static_cast<int>(spec.dimensions.height),
            BitmapDC::alignmentCode(spec.alignX, spec.alignY), bitmap)) {
        return nullptr;
    }
    const TexelFormat format = Texture2D::defaultTexelFormat();
    const std::size_t pixelCount = static_cast<std::size_t>(bitmap.width) * bitmap.height;
    std::vector<unsigned char> converted;
    const unsigned char* pixels = bitmap.rgba.data();
    std::size_t length = bitmap.rgba.size();
    if (format != TexelFormat::Rgba8888) {
        if (!TexelConverter::convert(pixels, pixelCount, TexelFormat::Rgba8888, format,
                                     converted)) {
            return nullptr;
        }
        pixels = converted.data();
        length = converted.size();
    }
    Texture2D* texture = Texture2D::create();
    if (!texture->initFromPixels(pixels, length, format, bitmap.width, bitmap.height)) {
        return nullptr;
    }
    texture->setAlphaPremultiplied(false);
    return texture;
}

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions, TextHAlignment alignX,
                                   TextVAlignment alignY) {
    Label* label = initialisedOrNothing(new Label());
    if (!label) return nullptr;
    label->setAlignment(alignX, alignY);
    label->setFaceName(fontName);
    label->setFaceSize(static_cast<float>(static_cast<int>(fontSize)));
    label->setDimensions(static_cast<float>(static_cast<int>(dimensions.width)),
                         static_cast<float>(static_cast<int>(dimensions.height)));
    label->setText(text);
    return label;
}

Label::Label() = default;

bool Label::initialise() {
    if (!Node::initialise()) return false;
    setAnchor(Vec2(0.5f, 0.5f));
    return true;
}

std::string Label::describe() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "<Label | Tag = %d, Label = '%s'>", tag_, text_.c_str());
    return buffer;
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    needsRebuild_ = true;
    Director::requestRedraw();
}

void Label::setFaceName(const std::string& name) {
    if (name == faceName_) return;
    faceName_ = name;
    faceChanged_ = true;
    Director::requestRedraw();
}

void Label::setFaceSize(float size) {
    if (size == faceSize_) return;
    faceSize_ = size;
    faceChanged_ = true;
    Director::requestRedraw();
}

void Label::setDimensions(float width, float height) {
    unsigned int w = wholePixels(width);
    unsigned int h = wholePixels(height);
    if (w == boxWidth_ && h == boxHeight_) return;
    boxWidth_ = w;
    boxHeight_ = h;
    needsRebuild_ = true;
    Director::requestRedraw();
}

void Label::setAlignment(TextHAlignment alignX, TextVAlignment alignY) {
    if (alignX == alignX_ && alignY == alignY_) return;
    alignX_ = alignX;
    alignY_ = alignY;
    needsRebuild_ = true;
    Director::requestRedraw();
}

void Label::setBlend(const BlendPair& blend) {
    blend_ = blend;
    blendSet_ = true;
    Director::requestRedraw();
    if (imageSprite_) imageSprite_->setBlend(blend_);
}

const Size& Label::contentSize() const {
    // Reading the size is what makes a pending rebuild happen, as the caller wants the size of
    // the text it has just set.
    const_cast<Label*>(this)->applyPendingChanges();
    return contentSize_;
}

void Label::applyPendingChanges() {
    if (faceChanged_) {
        faceChanged_ = false;
        needsRebuild_ = true;
    }
    const float scale = rasterScaleNow();
    if (scale != rasterScale_) needsRebuild_ = true;
    if (!needsRebuild_) return;
    needsRebuild_ = false;
    rasterScale_ = scale;

    if (imageSprite_) {
        detachChild(imageSprite_, true);
        imageSprite_ = nullptr;
    }
    rasterSpec_ = RasterSpec();
    rasterSpec_.fontName = faceName_;
    // A hair over, so that 60 units at 0.5 are 30 pixels, not 29 by a rounding error.
    rasterSpec_.fontSize = static_cast<int>(faceSize_ * scale + 1e-3f);
    rasterSpec_.alignX = alignX_;
    rasterSpec_.alignY = alignY_;
    rasterSpec_.dimensions = Size(std::round(static_cast<float>(boxWidth_) * scale),
                                  std::round(static_cast<float>(boxHeight_) * scale));
    rasterSpec_.fillColor = fillColor_;

    // Rasterising is the slow part of a label (a screen of numbers would stall its first frame),
    // so the same text in the same face is rasterised once and shared.
    Director* director = Director::existingInstance();
    TextureCache* cache = director ? director->textureCache() : nullptr;
    Texture2D* texture = nullptr;
    if (cache) {
        texture = cache->addText(textKey(text_, rasterSpec_),
                                 [this] { return textTexture(text_, rasterSpec_); });
    } else {
        texture = textTexture(text_, rasterSpec_);  // autoreleased; the sprite retains it
    }
    Sprite* sprite = texture ? Sprite::createFromTexture(texture) : nullptr;
    if (!sprite) {
        setContentSize(Size());
        return;
    }
    sprite->setAnchor(Vec2(0.0f, 0.0f));
    if (blendSet_) sprite->setBlend(blend_);
    // Back to design units: a box keeps its own size (the pixels were rounded); fitted text is
    // as large as its pixels at this scale.
    const Size pixels = sprite->contentSize();
    Size size(pixels.width / scale, pixels.height / scale);
    if (boxWidth_ > 0) {
        size.width = static_cast<float>(boxWidth_);
        if (boxHeight_ > 0) size.height = static_cast<float>(boxHeight_);
    }
    if (pixels.width > 0 && pixels.height > 0) {
        sprite->setScale(size.width / pixels.width, size.height / pixels.height);
    }
    setContentSize(size);
    attachChild(sprite, 0);
    imageSprite_ = sprite;
    refreshColor();
}

void Label::traverse(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!visible_ || text_.empty()) return;
    applyPendingChanges();
    Node::traverse(renderer, parentTransform, parentFlags);
}

void Label::refreshColor() {
    if (!imageSprite_) return;
    imageSprite_->setColor(displayedColor_);
    imageSprite_->setOpacity(displayedOpacity_);
}

}  // namespace engine
