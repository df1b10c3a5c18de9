// Full-window node that screens derive from, with touch and key handler hooks.
#pragma once

#include <vector>

#include "engine/base/KeyCode.h"
#include "engine/base/Node.h"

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

    // Touch handlers do nothing here. The layer registers no touch listener of its own: a screen
    // that wants touches creates its listener and routes it to these.
    virtual bool touchBegan(Touch* touch, Event* event);
    virtual void touchMoved(Touch* touch, Event* event);
    virtual void touchEnded(Touch* touch, Event* event);
    virtual void touchCancelled(Touch* touch, Event* event);
    virtual void touchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void touchesCancelled(const std::vector<Touch*>& touches, Event* event);
    // Routes the keyboard to keyPressed and keyReleased while on.
    virtual void enableKeyboard(bool on);
    virtual void keyPressed(KeyCode keyCode, Event* event);
    virtual void keyReleased(KeyCode keyCode, Event* event);

    bool keyboardEnabled() const { return keyboardEnabled_; }

protected:
    Layer();

    bool keyboardEnabled_ = false;
    EventListener* keyboardListener_ = nullptr;  // plain reference; the dispatcher retains
};

}  // namespace engine
