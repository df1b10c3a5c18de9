// Base of every menu button: highlight while pressed, fire the callback when released on it.
#include "engine/nodes/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = new MenuItem();
    if (!item->initialiseWithCallback(std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItem::MenuItem() = default;

bool MenuItem::initialiseWithCallback(Callback callback) {
    if (!Node::initialise()) return false;
    setAnchor(Vec2(0.5f, 0.5f));
    onTrigger_ = std::move(callback);
    usable_ = true;
    highlighted_ = false;
    return true;
}

void MenuItem::trigger() {
    if (usable_ && onTrigger_) onTrigger_(this);
}

void MenuItem::highlight() {
    highlighted_ = true;
}

void MenuItem::unhighlight() {
    highlighted_ = false;
}

void MenuItem::setUsable(bool usable) {
    usable_ = usable;
}

}  // namespace engine
