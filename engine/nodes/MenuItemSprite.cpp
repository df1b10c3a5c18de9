// A menu button made of up to three pictures: normal, pressed and disabled.
#include "engine/nodes/MenuItemSprite.h"

namespace engine {

// Keeps up to three child nodes and shows one by switching visibility, so a state change loads and
// attaches nothing. The setters swap a node through replaceImage and then call refreshImages,
// which picks by the usable flag alone. The press state is laid over that by highlight and taken
// back by unhighlight.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled,
                                       Callback callback) {
    MenuItemSprite* item = new MenuItemSprite();
    if (!item->initialiseWithImages(normal, pressed, disabled, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite::MenuItemSprite() = default;

bool MenuItemSprite::initialiseWithImages(Node* normal, Node* pressed, Node* disabled,
                                          Callback callback) {
    // Must come first: it sets usable_, which the setters below read through refreshImages.
    if (!initialiseWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setPressedImage(pressed);
    setDisabledImage(disabled);
    // Covers a null normal picture too, where setNormalImage returns early without touching the
    // size.
    setContentSize(idleImage_ ? idleImage_->contentSize() : Size());
    setCascadeColor(true);
    setCascadeOpacity(true);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // Without this test a node already in the slot would be removed by the detach below.
    if (image == slot) return;
    if (image) {
        attachChild(image, 0, tag);
        image->setAnchor(Vec2(0.0f, 0.0f));
    }
    if (slot) detachChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (image == idleImage_) return;
    replaceImage(idleImage_, image, kNormalTag);
    // Taking the normal picture away with null leaves the last size in place.
    if (image) setContentSize(image->contentSize());
    refreshImages();
}

void MenuItemSprite::setPressedImage(Node* image) {
    if (image == pressedImage_) return;
    replaceImage(pressedImage_, image, kPressedTag);
    refreshImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (image == unusableImage_) return;
    replaceImage(unusableImage_, image, kDisabledTag);
    refreshImages();
}

void MenuItemSprite::refreshImages() {
    if (usable_) {
        if (idleImage_) idleImage_->setVisible(true);
        if (pressedImage_) pressedImage_->setVisible(false);
        if (unusableImage_) unusableImage_->setVisible(false);
    } else if (unusableImage_) {
        if (idleImage_) idleImage_->setVisible(false);
        if (pressedImage_) pressedImage_->setVisible(false);
        unusableImage_->setVisible(true);
    } else {
        // With no disabled picture, an unusable item falls back to the normal one.
        if (idleImage_) idleImage_->setVisible(true);
        if (pressedImage_) pressedImage_->setVisible(false);
    }
}

void MenuItemSprite::highlight() {
    MenuItem::highlight();
    if (!idleImage_) return;
    if (unusableImage_) unusableImage_->setVisible(false);
    // The normal picture is hidden only if a pressed one can take its place, so the item never
    // goes blank under the finger.
    if (pressedImage_) {
        idleImage_->setVisible(false);
        pressedImage_->setVisible(true);
    } else {
        idleImage_->setVisible(true);
    }
}

void MenuItemSprite::unhighlight() {
    MenuItem::unhighlight();
    if (!idleImage_) return;
    idleImage_->setVisible(true);
    if (pressedImage_) pressedImage_->setVisible(false);
    if (unusableImage_) unusableImage_->setVisible(false);
}

void MenuItemSprite::setUsable(bool usable) {
    if (usable == usable_) return;
    // The flag has to change before refreshImages reads it.
    MenuItem::setUsable(usable);
    refreshImages();
}

}  // namespace engine
