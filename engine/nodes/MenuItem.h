// Base of every menu button: highlight while pressed, fire the callback when released on it.
#pragma once

#include <functional>

#include "engine/base/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    // Receives the item that fired; called from inside touch dispatch.
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = {});

    // Fires the callback, if the item is usable and has one.
    virtual void trigger();
    // The finger came onto the item / left it or was lifted.
    virtual void highlight();
    virtual void unhighlight();
    virtual bool isUsable() const { return usable_; }
    virtual void setUsable(bool usable);
    virtual bool isHighlighted() const { return highlighted_; }

protected:
    MenuItem();
    // Anchor in the middle, usable, not highlighted.
    bool initialiseWithCallback(Callback callback);

    bool highlighted_ = false;
    bool usable_ = false;  // becomes true once initialised
    Callback onTrigger_;
};

}  // namespace engine
