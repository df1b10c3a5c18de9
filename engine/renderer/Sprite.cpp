// A node that draws one textured rectangle: a picture from a file, a texture or plain white.
#include "engine/renderer/Sprite.h"

#include <cstdio>
#include <utility>

#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// Keeps one quad in node space and hands it to the renderer through a reusable command. The create
// functions build a sprite, run one of the init functions and return it autoreleased, or null on
// failure. A texture sets the blend and whether colours are premultiplied; a region sets the size,
// corner positions and texture coordinates. Since those coordinates depend on the texture's size,
// the region is set after the texture. drawSelf submits the quad only while the sprite is on
// screen.
TextureCache* textureCache() {
    Director* director = Director::instance();
    return director != nullptr ? director->textureCache() : nullptr;
}

Sprite* finish(Sprite* sprite, bool ok) {
    if (!ok) {
        // A sprite that failed to initialise has not been given to the autorelease pool, so it is
        // deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return initialisedOrNothing(new Sprite());
}

Sprite* Sprite::createFromFile(const std::string& name) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initFromFile(name));
}

Sprite* Sprite::createFromTexture(Texture2D* texture) {
    Rect whole;
    // With a null texture the region stays at its default, so the white texture is chosen but
    // covers no area.
    if (texture != nullptr) whole.size = texture->contentSize();
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initFromTexture(texture, whole));
}

Sprite* Sprite::createFromTexture(Texture2D* texture, const Rect& region) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initFromTexture(texture, region));
}

Sprite::~Sprite() {
    if (picture_ != nullptr) picture_->release();
    if (programState_ != nullptr) programState_->release();
}

std::string Sprite::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "<Sprite | Tag = %d, TextureID = %d>", tag(),
                  picture_ != nullptr ? static_cast<int>(picture_->glName()) : 0);
    return text;
}

bool Sprite::initialise() {
    return initFromTexture(nullptr, Rect());
}

bool Sprite::initFromFile(const std::string& name) {
    TextureCache* cache = textureCache();
    Texture2D* texture = cache != nullptr ? cache->addImageFile(name) : nullptr;
    // Fails before any member is touched, so a missing file leaves the sprite uninitialised.
    if (texture == nullptr) return false;
    return initFromTexture(texture, Rect(Vec2(), texture->contentSize()));
}

bool Sprite::initFromTexture(Texture2D* texture, const Rect& region) {
    if (!Node::initialise()) return false;
    opacityModifiesRgb_ = true;
    blend_ = BlendPair::alphaPremultiplied();
    setAnchor(Vec2(0.5f, 0.5f));
    corners_ = TexturedQuad();
    for (QuadVertex* v :
         {&corners_.topLeft, &corners_.bottomLeft, &corners_.topRight, &corners_.bottomRight}) {
        v->position = Vec3();
        v->texCoord = TexCoord();
        v->color = Color4B(255, 255, 255, 255);
    }
    // The renderer applies the model-view to the corners while batching, so the program must add
    // only the projection.
    GLProgramState* state = GLProgramState::sharedForProgram(GLProgram::kPositionTextureColorNoMvp);
    // Retained before the old one is released: initialising twice can fetch the same shared state,
    // which might otherwise lose its last reference.
    if (state != nullptr) state->retain();
    if (programState_ != nullptr) programState_->release();
    programState_ = state;
    setTexture(texture);
    setRegion(region);
    return true;
}

bool Sprite::setTextureFile(const std::string& name) {
    TextureCache* cache = textureCache();
    Texture2D* texture = cache != nullptr ? cache->addImageFile(name) : nullptr;
    // Checked first because setTexture would take the null as a request for the white texture.
    if (texture == nullptr) return false;
    setTexture(texture);
    setRegion(Rect(Vec2(), texture->contentSize()));
    return true;
}

// Replaces the blend whenever the texture changes, so a custom setBlend has to come after it. The
// region is left alone, and its texture coordinates still reflect the old texture's size until
// setRegion runs.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == nullptr) {
        TextureCache* cache = textureCache();
        if (cache != nullptr) texture = cache->whiteTexture();
    }
    // Setting the current texture again keeps a custom blend.
    if (texture == picture_) return;
    Director::requestRedraw();
    if (texture != nullptr) texture->retain();
    if (picture_ != nullptr) picture_->release();
    picture_ = texture;
    if (picture_ != nullptr && picture_->alphaPremultiplied()) {
        blend_ = BlendPair::alphaPremultiplied();
        setOpacityModifiesRgb(true);
    } else {
        blend_ = BlendPair::alphaNonPremultiplied();
        setOpacityModifiesRgb(false);
    }
}

void Sprite::setBlend(const BlendPair& blend) {
    blend_ = blend;
    Director::requestRedraw();
}

void Sprite::setRegion(const Rect& region) {
    Director::requestRedraw();
    setContentSize(region.size);
    // Both refresh functions below read region_, so it is stored before they run.
    region_ = region;
    refreshTextureCoordinates();
    refreshVertexPositions();
}

void Sprite::refreshVertexPositions() {
    const float x1 = 0.0f;
    const float y1 = 0.0f;
    const float x2 = region_.size.width;
    const float y2 = region_.size.height;
    corners_.bottomLeft.position = Vec3(x1, y1, 0.0f);
    corners_.bottomRight.position = Vec3(x2, y1, 0.0f);
    corners_.topLeft.position = Vec3(x1, y2, 0.0f);
    corners_.topRight.position = Vec3(x2, y2, 0.0f);
}

// The region is measured from the picture's top while positions grow upwards, so the bottom
// corners get the larger v. A region at (32, 0) of 32 by 32 in a 64 by 128 texture spans u 0.5 to
// 1 and v 0 to 0.25.
void Sprite::refreshTextureCoordinates() {
    if (picture_ == nullptr) return;
    // Points to pixels: the content scale factor is 1 on this platform.
    const Rect& r = region_;
    float w = static_cast<float>(picture_->texelsWide());
    float h = static_cast<float>(picture_->texelsHigh());
    // Avoids dividing by zero; the previous coordinates stay.
    if (w <= 0.0f || h <= 0.0f) return;
    const float left = r.origin.x / w;
    const float right = (r.origin.x + r.size.width) / w;
    const float top = r.origin.y / h;
    const float bottom = (r.origin.y + r.size.height) / h;
    corners_.bottomLeft.texCoord = {left, bottom};
    corners_.bottomRight.texCoord = {right, bottom};
    corners_.topLeft.texCoord = {left, top};
    corners_.topRight.texCoord = {right, top};
}

void Sprite::setOpacityModifiesRgb(bool modifies) {
    if (modifies == opacityModifiesRgb_) return;
    opacityModifiesRgb_ = modifies;
    markChanged();
    // The corners hold finished colours, so they are recomputed under the new rule.
    refreshColor();
}

void Sprite::refreshColor() {
    Color4B color(displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_);
    if (opacityModifiesRgb_) {
        // A channel of 200 at opacity 128 becomes 200 * 128 / 255 = 100.4, cut to 100. Opacity 255
        // leaves it unchanged.
        color.r = static_cast<std::uint8_t>(color.r * displayedOpacity_ / 255.0f);
        color.g = static_cast<std::uint8_t>(color.g * displayedOpacity_ / 255.0f);
        color.b = static_cast<std::uint8_t>(color.b * displayedOpacity_ / 255.0f);
    }
    corners_.topLeft.color = color;
    corners_.bottomLeft.color = color;
    corners_.topRight.color = color;
    corners_.bottomRight.color = color;
}

void Sprite::drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    if (renderer == nullptr || picture_ == nullptr || programState_ == nullptr) return;
    // A new size moves the bounds as much as a new transform does.
    if (flags & (kTransformDirty | kContentSizeDirty)) {
        // Tested only when the transform or size changed; other frames reuse the last answer.
        lastVisible_ = renderer->isOnScreen(transform, contentSize_);
    }
    if (!lastVisible_) return;
    // Filled in before submit, which files the command by its global order. The queue holds a
    // pointer to this one member, so preparing it again before renderAll would alter the entry
    // already queued.
    renderCommand_.prepare(globalOrder_, picture_->glName(), programState_, blend_, &corners_, 1,
                           transform);
    renderer->submit(&renderCommand_);
}

}  // namespace engine
