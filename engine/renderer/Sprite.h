// A node that draws one textured rectangle: a picture from a file, a texture or plain white.
#pragma once

#include <string>

#include "engine/base/Node.h"
#include "engine/core/Rect.h"
#include "engine/renderer/BlendPair.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/TexturedQuad.h"

namespace engine {

class GLProgramState;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite showing the white texture over a zero region; autoreleased.
    static Sprite* create();
    // The picture of the file found for `name`; null when it cannot be loaded.
    static Sprite* createFromFile(const std::string& name);
    // The whole texture (null: the white texture).
    static Sprite* createFromTexture(Texture2D* texture);
    static Sprite* createFromTexture(Texture2D* texture, const Rect& region);

    ~Sprite() override;

    std::string describe() const override;
    bool initialise() override;
    [[nodiscard]] bool initFromFile(const std::string& name);
    [[nodiscard]] bool initFromTexture(Texture2D* texture, const Rect& region);

    // Shows the whole picture of the file found for `name`. A file that cannot be loaded
    // leaves the sprite as it was and returns false.
    bool setTextureFile(const std::string& name);
    // Retains the texture (null: the white texture) and picks the blend for its alpha.
    void setTexture(Texture2D* texture);
    Texture2D* texture() const { return picture_; }

    // The part of the texture shown, in points; it becomes the content size.
    void setRegion(const Rect& region);
    const Rect& region() const { return region_; }

    void setBlend(const BlendPair& blend);
    const BlendPair& blend() const { return blend_; }

    // Whether vertex colours carry opacity in their RGB too (premultiplied textures).
    void setOpacityModifiesRgb(bool modifies);
    bool opacityModifiesRgb() const { return opacityModifiesRgb_; }

    const TexturedQuad& quad() const { return corners_; }
    // Result of the last visibility test.
    bool lastVisible() const { return lastVisible_; }

    void refreshColor() override;
    void drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    Sprite() = default;

private:
    void refreshTextureCoordinates();
    void refreshVertexPositions();

    BlendPair blend_ = BlendPair::alphaPremultiplied();
    Texture2D* picture_ = nullptr;  // retained
    QuadCommand renderCommand_;
    Rect region_;
    TexturedQuad corners_;
    bool opacityModifiesRgb_ = true;
    bool lastVisible_ = false;
    GLProgramState* programState_ = nullptr;  // retained (shared with the other sprites)
};

}  // namespace engine
