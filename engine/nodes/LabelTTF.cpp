// A thin wrapper around a system-font Label that screens create and recolour.
#include "engine/nodes/LabelTTF.h"

#include <cstdio>

#include "engine/nodes/Label.h"

namespace engine {

// Forwards text, face, box, alignment and blend to one inner Label, which holds those values and
// shows the text. Changes that can alter the size set sizeStale_, and the next traverse copies the
// inner size before going on. Reading contentSize copies it straight away, without waiting for a
// frame. The forwarding methods use innerLabel_ unchecked, so initialise must have succeeded
// before they are called.
LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment alignX, TextVAlignment alignY) {
    LabelTTF* wrapper = initialisedOrNothing(new LabelTTF());
    if (!wrapper) return nullptr;
    Label* inner = wrapper->innerLabel_;
    inner->setText(text);
    inner->setFaceSize(fontSize);
    inner->setDimensions(dimensions.width, dimensions.height);
    inner->setAlignment(alignX, alignY);
    inner->setFaceName(fontName);
    wrapper->sizeStale_ = true;
    return wrapper;
}

LabelTTF::LabelTTF() = default;

bool LabelTTF::initialise() {
    if (!Node::initialise()) return false;
    // Starts empty in a default face; create then sets the caller's values through the inner
    // label's setters.
    innerLabel_ = Label::createWithSystemFont("", "Helvetica", 12.0f);
    if (!innerLabel_) return false;
    setCascadeColor(true);
    setCascadeOpacity(true);
    setAnchor(Vec2(0.5f, 0.5f));
    innerLabel_->setAnchor(Vec2(0.0f, 0.0f));
    innerLabel_->setPosition(0.0f, 0.0f);
    attachChild(innerLabel_);
    return true;
}

std::string LabelTTF::describe() const {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "<LabelTTF | FontName = %s, FontSize = %f, Label = '%s'>",
                  innerLabel_->faceName().c_str(), innerLabel_->faceSize(),
                  innerLabel_->text().c_str());
    return buffer;
}

void LabelTTF::setText(const std::string& text) {
    innerLabel_->setText(text);
    sizeStale_ = true;
}

const std::string& LabelTTF::text() const {
    return innerLabel_->text();
}

void LabelTTF::setFaceName(const std::string& name) {
    innerLabel_->setFaceName(name);
    sizeStale_ = true;
}

const std::string& LabelTTF::faceName() const {
    return innerLabel_->faceName();
}

void LabelTTF::setFaceSize(float size) {
    innerLabel_->setFaceSize(size);
    sizeStale_ = true;
}

float LabelTTF::faceSize() const {
    return innerLabel_->faceSize();
}

void LabelTTF::setDimensions(float width, float height) {
    innerLabel_->setDimensions(width, height);
    sizeStale_ = true;
}

void LabelTTF::setAlignment(TextHAlignment alignX, TextVAlignment alignY) {
    innerLabel_->setAlignment(alignX, alignY);
    sizeStale_ = true;
}

// A blend changes no size, so sizeStale_ is left as it is.
void LabelTTF::setBlend(const BlendPair& blend) {
    innerLabel_->setBlend(blend);
}

const BlendPair& LabelTTF::blend() const {
    return innerLabel_->blend();
}

// Reading the inner size makes a changed label rebuild first, so the size copied is that of the
// current text.
void LabelTTF::copyInnerSize() {
    setContentSize(innerLabel_->contentSize());
}

const Size& LabelTTF::contentSize() const {
    const_cast<LabelTTF*>(this)->copyInnerSize();
    return contentSize_;
}

void LabelTTF::traverse(Renderer* renderer, const Mat4& parentTransform,
                        std::uint32_t parentFlags) {
    // Copied before the node is traversed, so the frame that first shows new text already has its
    // size. Clearing the flag spares unchanged labels the copy on later frames.
    if (sizeStale_) {
        sizeStale_ = false;
        copyInnerSize();
    }
    Node::traverse(renderer, parentTransform, parentFlags);
}

}  // namespace engine
