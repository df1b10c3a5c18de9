// Delivers input and custom events to listeners, front-most node first.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/InputSink.h"

namespace engine {

class Event;
class EventListener;
class EventTouch;
class Node;
class Touch;

// The window view's input sink in the game: it turns the view's touch points into the Touch
// objects listeners see (one per slot, kept from began to ended), keys (the gamepad's too) into
// key events, characters into character events and the wheel into scroll events. One finger
// decides: the first touch down owns the stroke until it ends, and every other touch that
// begins meanwhile is ignored from its beginning to its end.
class EventDispatcher : public Ref, public InputSink {
public:
    // The custom event a mouse moving over the window without a button sends; its user data is
    // a PointerOver, in which a listener over something to press sets `overButton`.
    static constexpr const char* kPointerEvent = "engine.pointer";
    struct PointerOver {
        // In the drawing space, as Touch::location() gives a touch's.
        Vec2 location;
        bool overButton = false;
    };

    EventDispatcher();
    ~EventDispatcher() override;

    // Registers a listener ordered by where its node is drawn; ignored when the listener lacks
    // the callbacks its kind needs or is already registered. Retains the listener.
    void addListenerForNode(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    // Called by a node's destructor, so it also forgets the node itself.
    void removeListenersForNode(Node* node, bool recursive);
    void pauseListenersForNode(Node* node, bool recursive);
    void resumeListenersForNode(Node* node, bool recursive);
    // The node's (or a descendant's) drawing order changed: re-sort before the next dispatch.
    void markNodeDirty(Node* node);

    void dispatch(Event* event);

    // Input from the window view; every batch also asks for a redraw.
    void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) override;
    void handleKey(const KeyStroke& key) override;
    void handleCharacter(char32_t character) override;
    void handleScroll(const Vec2& point, const Vec2& offset) override;
    // Sends kPointerEvent, and shows the hand over the window while a listener says the pointer
    // is over a button. Asks for no redraw itself: a listener whose look changes does.
    void handlePointer(const Vec2& point) override;

    // Dispatches a custom event with that name carrying the user data.
    void dispatchCustomEvent(const std::string& name, void* userData);

    // Nothing is delivered while disabled (before the director has a view, and at tear-down).
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool pointerHand_ = false;
    // The listeners of one listener id: retained, front-most node first once sorted. Every
    // listener belongs to a node; nothing in the game wants an order of its own beside that.
    using ListenerGroup = std::vector<EventListener*>;

    void insertListener(EventListener* listener);
    void sortGroup(const std::string& listenerId);
    void computeNodePriorities();
    void visitForPriority(Node* node);
    ListenerGroup* findGroup(const std::string& listenerId);
    void processNodesToResort();
    // Calls listeners in dispatch order until `call` returns true. Returns whether it stopped.
    template <typename Call>
    bool callListeners(const std::string& listenerId, Call call);
    void dispatchTouches(EventTouch* event);
    void finish();

    std::map<std::string, ListenerGroup> groups_;
    // Groups whose drawing order must be recomputed before their next dispatch.
    std::set<std::string> unsortedGroups_;
    std::unordered_map<Node*, std::vector<EventListener*>> nodeListeners_;
    std::unordered_map<Node*, int> nodePriorities_;
    std::map<float, std::vector<Node*>> globalOrderBuckets_;
    std::vector<EventListener*> pendingListeners_;  // retained
    std::unordered_set<Node*> nodesToResort_;
    // The touch in each slot, from its began to its ended or cancelled phase (retained).
    Touch* touches_[kMaxTouches] = {};
    // The slot of the touch that owns the stroke, -1 between strokes.
    int strokeOwner_ = -1;
    int dispatchDepth_ = 0;
    bool enabled_ = false;
    int priorityCounter_ = 0;
};

}  // namespace engine
