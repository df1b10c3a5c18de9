// Listener for key presses, repeats and releases, and for the characters typed.
#include "engine/base/EventListenerKeyboard.h"

#include "engine/base/EventCharacter.h"
#include "engine/base/EventKeyboard.h"

namespace engine {

// Sorts the two event kinds that arrive under the keyboard id: characters go to whenCharacter, and
// key events to whenKeyDown or whenKeyUp depending on whether the key is pressed. Empty callbacks
// are skipped, so setting one is enough.
EventListenerKeyboard::EventListenerKeyboard()
    : EventListener(Type::Keyboard, kListenerId, [this](Event* event) {
          if (event->type() == Event::Type::Character) {
              if (whenCharacter) {
                  whenCharacter(static_cast<EventCharacter*>(event)->character(), event);
              }
              return;
          }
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
    // Starts from a fresh listener, because the base's function captures this and a plain copy
    // would call the original's callbacks.
    auto* listener = create();
    listener->whenKeyDown = whenKeyDown;
    listener->whenKeyUp = whenKeyUp;
    listener->whenCharacter = whenCharacter;
    return listener;
}

}  // namespace engine
