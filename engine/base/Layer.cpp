// Layer: the screens' base node; default handlers do nothing.
#include "engine/base/Layer.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"

namespace engine {

Layer* Layer::create() {
    return initialisedOrNothing(new Layer());
}

Layer::Layer() {
    anchorIgnoredForPosition_ = true;
    setAnchor(Vec2(0.5f, 0.5f));
}

std::string Layer::describe() const {
    char text[64];
    std::snprintf(text, sizeof(text), "<Layer | Tag = %d>", tag_);
    return text;
}

bool Layer::initialise() {
    if (!Node::initialise()) return false;
    setContentSize(Director::instance()->windowSize());
    return true;
}

bool Layer::touchBegan(Touch*, Event*) {
    return true;
}
void Layer::touchMoved(Touch*, Event*) {}
void Layer::touchEnded(Touch*, Event*) {}
void Layer::touchCancelled(Touch*, Event*) {}
void Layer::touchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::touchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::touchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::touchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::keyPressed(KeyCode, Event*) {}
void Layer::keyReleased(KeyCode, Event*) {}

void Layer::enableKeyboard(bool on) {
    if (keyboardEnabled_ == on) return;
    keyboardEnabled_ = on;
    if (keyboardListener_) {
        eventDispatcher_->removeListener(keyboardListener_);
        keyboardListener_ = nullptr;
    }
    if (!on) return;
    auto* listener = EventListenerKeyboard::create();
    listener->whenKeyDown = [this](KeyCode keyCode, Event* event) { keyPressed(keyCode, event); };
    listener->whenKeyUp = [this](KeyCode keyCode, Event* event) { keyReleased(keyCode, event); };
    eventDispatcher_->addListenerForNode(listener, this);
    keyboardListener_ = listener;
}

}  // namespace engine
