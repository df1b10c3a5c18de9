// A picture menu button loaded from image files.
#include "engine/nodes/MenuItemImage.h"

#include "engine/renderer/Sprite.h"

namespace engine {

namespace {
// Turns up to three file paths into picture nodes and passes them to the sprite button, which does
// the sizing and switching.
Node* loadImage(const std::string& path) {
    // A missing picture is normal here, so an empty path becomes null without asking the loader.
    if (path.empty()) return nullptr;
    return Sprite::createFromFile(path);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& pressedPath,
                                     Callback callback) {
    // The empty third path ends as a null disabled picture; the item then keeps showing its normal
    // one while unusable.
    return create(normalPath, pressedPath, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& pressedPath,
                                     const std::string& disabledPath, Callback callback) {
    MenuItemImage* item = new MenuItemImage();
    if (!item->initialiseWithFiles(normalPath, pressedPath, disabledPath, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage::MenuItemImage() = default;

bool MenuItemImage::initialiseWithFiles(const std::string& normalPath,
                                        const std::string& pressedPath,
                                        const std::string& disabledPath, Callback callback) {
    // The three loads may run in any order, as C++ leaves argument evaluation order open; none
    // relies on another.
    return initialiseWithImages(loadImage(normalPath), loadImage(pressedPath),
                                loadImage(disabledPath), std::move(callback));
}

}  // namespace engine
