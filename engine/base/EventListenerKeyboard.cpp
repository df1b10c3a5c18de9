// Listener for key presses and releases.
#include "engine/base/EventListenerKeyboard.h"

#include "engine/base/EventKeyboard.h"

namespace engine {

EventListenerKeyboard::EventListenerKeyboard()
    : EventListener(Type::Keyboard, kListenerId, [this](Event* event) {
          auto* key = static_cast<EventKeyboard*>(event);
          if (key->pressed()) {
              if (whenKeyDown) whenKeyDown(key->keyCode(), event);
          } else if (whenKeyUp) {
              whenKeyUp(key->keyCode(), event);
          }
      }) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListener* EventListenerKeyboard::copy() const {
    auto* listener = create();
    listener->whenKeyDown = whenKeyDown;
    listener->whenKeyUp = whenKeyUp;
    return listener;
}

}  // namespace engine
