// A node showing text drawn with a system font; the texture is rebuilt lazily after changes.
#pragma once

#include <string>

#include "engine/base/Node.h"
#include "engine/core/TextAlignment.h"
#include "engine/nodes/RasterSpec.h"
#include "engine/nodes/TextLabel.h"
#include "engine/renderer/BlendPair.h"

namespace engine {

class Sprite;

// Any number of changes between two frames cost one rasterisation: setters only mark the label,
// and the texture is rebuilt when the content size is read or the label is drawn. The text is
// rasterised for the window it is drawn in, at twice the window's pixels per design unit (the
// view's pixelsPerUnit; 1 pixel per unit without a view), so it stays sharp at any window size;
// a change of that scale rebuilds the label when it is next drawn. Sizes stay in design units:
// the text sprite is scaled back by the same factor. Textures of equal text, face and pixel
// sizes are shared.
class Label : public Node, public TextLabel {
public:
    // Text pixels per window pixel: text is drawn at half the size it is rasterised at.
    static constexpr float kTextPixelsPerWindowPixel = 2.0f;

    // Font size and box are truncated to whole pixels; a zero box side fits the text.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment alignX = TextHAlignment::Left,
                                       TextVAlignment alignY = TextVAlignment::Top);

    std::string describe() const override;
    bool initialise() override;

    void setText(const std::string& text) override;
    const std::string& text() const override { return text_; }

    void setFaceName(const std::string& name);
    const std::string& faceName() const { return faceName_; }
    void setFaceSize(float size);
    float faceSize() const { return faceSize_; }
    void setDimensions(float width, float height);
    unsigned int boxWidth() const { return boxWidth_; }
    unsigned int boxHeight() const { return boxHeight_; }
    void setAlignment(TextHAlignment alignX, TextVAlignment alignY);
    TextHAlignment horizontalAlignment() const { return alignX_; }

    void setBlend(const BlendPair& blend);
    const BlendPair& blend() const { return blend_; }

    // Applies pending changes first, so the size is that of the text as it will be drawn.
    const Size& contentSize() const override;
    void traverse(Renderer* renderer, const Mat4& parentTransform,
                  std::uint32_t parentFlags) override;
    using Node::traverse;
    void refreshColor() override;

    // Rebuilds now if anything changed since the last rebuild.
    void applyPendingChanges();
    // The sprite showing the text; null when the text is empty or before the first rebuild.
    Sprite* imageSprite() const { return imageSprite_; }
    // What the last rebuild asked the rasteriser for: sizes in pixels, at rasterScale().
    const RasterSpec& rasterSpec() const { return rasterSpec_; }
    // Text pixels per design unit of the last rebuild.
    float rasterScale() const { return rasterScale_; }

protected:
    Label();

private:
    std::string text_;
    std::string faceName_ = "Helvetica";
    float faceSize_ = 12.0f;
    unsigned int boxWidth_ = 0;
    unsigned int boxHeight_ = 0;
    TextHAlignment alignX_ = TextHAlignment::Left;
    TextVAlignment alignY_ = TextVAlignment::Top;
    Color3B fillColor_;
    BlendPair blend_ = BlendPair::alphaNonPremultiplied();
    bool blendSet_ = false;  // the text sprite keeps its own blend unless one was asked for
    RasterSpec rasterSpec_;
    float rasterScale_ = 0.0f;       // 0 before the first rebuild
    Sprite* imageSprite_ = nullptr;  // plain reference; the child list retains it
    bool needsRebuild_ = false;
    bool faceChanged_ = false;
};

}  // namespace engine
