// Full-window node that screens derive from, with touch and key handler hooks.
#pragma once

#include <vector>

#include "engine/base/Node.h"
#include "engine/core/KeyCode.h"

namespace engine {

class Event;
class EventListener;
class Touch;

class Layer : public Node {
public:
    static Layer* create();

    std::string describe() const override;
    // Sets the content size to the director's window size; screens call it first.
    bool initialise() override;

    // Touch handlers do nothing here; enableTouch routes every touch no menu swallowed to the
    // touches* handlers, all touches of an event at once.
    virtual void touchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesCancelled(const std::vector<Touch*>& touches, Event* event);
    // Routes touches to touchesBegan, touchesMoved, touchesEnded and touchesCancelled while on.
    void enableTouch(bool on);
    // Routes the keyboard to keyPressed (presses and their repeats: the event, an
    // EventKeyboard, tells them apart and carries the modifiers), keyReleased and
    // characterTyped while on.
    virtual void enableKeyboard(bool on);
    virtual void keyPressed(KeyCode keyCode, Event* event);
    virtual void keyReleased(KeyCode keyCode, Event* event);
    virtual void characterTyped(char32_t character, Event* event);
    // Routes the wheel and a touchpad's scrolling to scrolled while on.
    void enableScroll(bool on);
    virtual void scrolled(const Vec2& offset, Event* event);

protected:
    Layer();

private:
    // Unregisters the listener in `slot`, then registers `listener` (if any) for this layer and
    // keeps it there.
    void replaceListener(EventListener*& slot, EventListener* listener);

    // Plain references; the dispatcher retains them. Set while touches, keys or scrolling are on.
    EventListener* touchListener_ = nullptr;
    EventListener* keyboardListener_ = nullptr;
    EventListener* scrollListener_ = nullptr;
};

}  // namespace engine
