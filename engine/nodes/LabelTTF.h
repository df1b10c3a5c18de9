// A thin wrapper around a system-font Label that screens create and recolour.
#pragma once

#include <string>

#include "engine/base/Node.h"
#include "engine/core/TextAlignment.h"
#include "engine/nodes/TextLabel.h"
#include "engine/renderer/BlendPair.h"

namespace engine {

class Label;

// The inner label fills the wrapper's content box (placed at the origin, anchor (0, 0)); colour
// and opacity cascade to it. The wrapper's content size follows the inner label's.
class LabelTTF : public Node, public TextLabel {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(),
                            TextHAlignment alignX = TextHAlignment::Center,
                            TextVAlignment alignY = TextVAlignment::Top);

    std::string describe() const override;
    bool initialise() override;

    void setText(const std::string& text) override;
    const std::string& text() const override;
    void setFaceName(const std::string& name);
    const std::string& faceName() const;
    void setFaceSize(float size);
    float faceSize() const;
    void setDimensions(float width, float height);
    void setAlignment(TextHAlignment alignX, TextVAlignment alignY);

    void setBlend(const BlendPair& blend);
    const BlendPair& blend() const;

    const Size& contentSize() const override;
    void traverse(Renderer* renderer, const Mat4& parentTransform,
                  std::uint32_t parentFlags) override;
    using Node::traverse;

    Label* innerLabel() const { return innerLabel_; }

protected:
    LabelTTF();

private:
    void copyInnerSize();

    Label* innerLabel_ = nullptr;  // plain reference; the child list retains it
    bool sizeStale_ = false;
};

}  // namespace engine
