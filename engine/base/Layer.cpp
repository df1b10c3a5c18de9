// Layer: the screens' base node; default handlers do nothing.
#include "engine/base/Layer.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerScroll.h"
#include "engine/base/EventListenerTouchAllAtOnce.h"

namespace engine {

// Connects a screen node to touch, keyboard and scroll input. The enable methods build a listener
// whose callbacks forward to this layer's virtual handlers, then pass it to replaceListener, which
// swaps it into its slot and registers it for this node. A filled slot means that input is on, so
// the slots double as the on/off state. The handlers here are empty, and a derived class overrides
// those it needs.
Layer* Layer::create() {
    return initialisedOrNothing(new Layer());
}

Layer::Layer() {
    // With the anchor ignored, the position places the layer's local origin, while the centre
    // anchor still serves as the pivot for scaling and rotation.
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

void Layer::touchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::touchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::touchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::touchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::keyPressed(KeyCode, Event*) {}
void Layer::keyReleased(KeyCode, Event*) {}
void Layer::characterTyped(char32_t, Event*) {}
void Layer::scrolled(const Vec2&, Event*) {}

void Layer::enableTouch(bool on) {
    // Asking for the state already in force changes nothing, so switching touch on twice still
    // leaves one listener registered.
    if (on == (touchListener_ != nullptr)) return;
    EventListenerTouchAllAtOnce* listener = nullptr;
    if (on) {
        listener = EventListenerTouchAllAtOnce::create();
        // The call goes through the virtual handler, so a derived layer's override runs. The
        // captured pointer relies on the Node destructor removing this node's listeners.
        listener->whenBegan = [this](const std::vector<Touch*>& touches, Event* event) {
            touchesBegan(touches, event);
        };
        listener->whenMoved = [this](const std::vector<Touch*>& touches, Event* event) {
            touchesMoved(touches, event);
        };
        listener->whenEnded = [this](const std::vector<Touch*>& touches, Event* event) {
            touchesEnded(touches, event);
        };
        listener->whenCancelled = [this](const std::vector<Touch*>& touches, Event* event) {
            touchesCancelled(touches, event);
        };
    }
    replaceListener(touchListener_, listener);
}

void Layer::enableKeyboard(bool on) {
    if (on == (keyboardListener_ != nullptr)) return;
    EventListenerKeyboard* listener = nullptr;
    if (on) {
        listener = EventListenerKeyboard::create();
        listener->whenKeyDown = [this](KeyCode keyCode, Event* event) {
            keyPressed(keyCode, event);
        };
        listener->whenKeyUp = [this](KeyCode keyCode, Event* event) {
            keyReleased(keyCode, event);
        };
        listener->whenCharacter = [this](char32_t character, Event* event) {
            characterTyped(character, event);
        };
    }
    replaceListener(keyboardListener_, listener);
}

void Layer::enableScroll(bool on) {
    if (on == (scrollListener_ != nullptr)) return;
    EventListenerScroll* listener = nullptr;
    if (on) {
        listener = EventListenerScroll::create();
        listener->whenScrolled = [this](const Vec2& offset, Event* event) {
            scrolled(offset, event);
        };
    }
    replaceListener(scrollListener_, listener);
}

void Layer::replaceListener(EventListener*& slot, EventListener* listener) {
    // The slot does not retain its listener, so it is cleared as soon as the dispatcher has been
    // told to let go.
    if (slot) {
        eventDispatcher_->removeListener(slot);
        slot = nullptr;
    }
    if (!listener) return;
    // Registered for this node, the listener is paused and resumed by Node::exit and Node::enter.
    eventDispatcher_->addListenerForNode(listener, this);
    slot = listener;
}

}  // namespace engine
