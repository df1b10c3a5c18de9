// Base of the listeners kept by the event dispatcher, grouped by their listener id.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Scroll, Custom };

    ~EventListener() override = default;

    // A listener without the callbacks its kind needs cannot be registered.
    virtual bool isUsable() const { return static_cast<bool>(deliver_); }
    // A fresh autoreleased listener of the same kind with the same callbacks.
    virtual EventListener* copy() const = 0;

    Type type() const { return type_; }
    const std::string& listenerId() const { return listenerId_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Dispatcher bookkeeping.
    bool registered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    Node* node() const { return node_; }
    void setNode(Node* node) { node_ = node; }

    void deliver(Event* event) const {
        if (deliver_) deliver_(event);
    }

protected:
    EventListener(Type type, std::string listenerId, std::function<void(Event*)> deliver)
        : deliver_(std::move(deliver)), type_(type), listenerId_(std::move(listenerId)) {}

private:
    std::function<void(Event*)> deliver_;
    Type type_;
    std::string listenerId_;
    bool registered_ = false;
    Node* node_ = nullptr;  // plain reference, not retained
    bool paused_ = true;
    bool enabled_ = true;
};

}  // namespace engine
