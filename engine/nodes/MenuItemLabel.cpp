// A menu button showing a text label, which zooms while pressed and greys out when disabled.
#include "engine/nodes/MenuItemLabel.h"

#include "engine/nodes/ScaleTo.h"
#include "engine/nodes/TextLabel.h"

namespace engine {

namespace {
constexpr float kZoomSeconds = 0.1f;
constexpr float kZoomFactor = 1.2f;
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = new MenuItemLabel();
    if (!item->initialiseWithLabel(label, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemLabel::MenuItemLabel() = default;

bool MenuItemLabel::initialiseWithLabel(Node* label, Callback callback) {
    if (!label || !initialiseWithCallback(std::move(callback))) return false;
    restScale_ = 1.0f;
    savedColor_ = Color3B::white();
    greyedColor_ = Color3B(126, 126, 126);
    setLabel(label);
    setCascadeColor(true);
    setCascadeOpacity(true);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == textNode_) return;
    if (label) {
        attachChild(label);
        label->setAnchor(Vec2(0.0f, 0.0f));
        setContentSize(label->contentSize());
    }
    if (textNode_) detachChild(textNode_, true);
    textNode_ = label;
    textLabel_ = dynamic_cast<TextLabel*>(label);
}

void MenuItemLabel::setText(const std::string& text) {
    if (!textLabel_) return;
    textLabel_->setText(text);
    setContentSize(textNode_->contentSize());
}

void MenuItemLabel::highlight() {
    if (!usable_) return;
    MenuItem::highlight();
    // A zoom still running means the item was pressed again quickly: its current scale is part
    // way through the zoom, so the scale from before the first press stays the one to return to.
    if (Action* zoom = findAction(kZoomActionTag)) {
        cancelAction(zoom);
    } else {
        restScale_ = scaleX();
    }
    Action* zoomIn = ScaleTo::create(kZoomSeconds, restScale_ * kZoomFactor);
    zoomIn->setTag(kZoomActionTag);
    playAction(zoomIn);
}

void MenuItemLabel::unhighlight() {
    if (!usable_) return;
    MenuItem::unhighlight();
    cancelActionByTag(kZoomActionTag);
    Action* zoomOut = ScaleTo::create(kZoomSeconds, restScale_);
    zoomOut->setTag(kZoomActionTag);
    playAction(zoomOut);
}

void MenuItemLabel::trigger() {
    if (!usable_) return;
    cancelAllActions();
    setScale(restScale_);
    MenuItem::trigger();
}

void MenuItemLabel::setUsable(bool usable) {
    if (usable == usable_) return;
    if (!usable) {
        savedColor_ = color();
        setColor(greyedColor_);
    } else {
        setColor(savedColor_);
    }
    MenuItem::setUsable(usable);
}

}  // namespace engine
