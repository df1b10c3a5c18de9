// Delivers input and custom events to listeners, front-most node first.
#include "engine/base/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventCharacter.h"
#include "engine/base/EventCustom.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerScroll.h"
#include "engine/base/EventListenerTouchAllAtOnce.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/EventScroll.h"
#include "engine/base/EventTouch.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Turns raw window input into events, and walks listener lists grouped by listener id, ordered by
// where each listener's node is drawn. Node changes are only noted when they happen; the next
// dispatch turns them into groups to sort again, then sorts the group it needs. While a dispatch
// runs, a depth count above zero makes additions wait in a pending list and leaves removed
// listeners in place, marked unregistered. The outermost dispatch ends with a sweep that drops the
// removed ones and lets the pending ones join. Each entry in a group or in the pending list holds
// one retain.
constexpr size_t kPendingReserve = 50;
constexpr size_t kGroupReserve = 100;

std::string listenerIdOf(const Event* event) {
    switch (event->type()) {
        // Key strokes and typed characters share one id, so a keyboard listener gets both and has
        // to tell them apart by the event's type.
        case Event::Type::Keyboard:
        case Event::Type::Character:
            return EventListenerKeyboard::kListenerId;
        case Event::Type::Scroll:
            return EventListenerScroll::kListenerId;
        case Event::Type::Custom:
            return static_cast<const EventCustom*>(event)->customName();
        // Touches go to two kinds of listener with separate ids, so dispatch branches off to
        // dispatchTouches before it asks for an id here.
        case Event::Type::Touch:
            break;
    }
    return {};
}

// Asked again just before each call, not once per walk: a callback may disable, pause or remove a
// listener further down the same walk, and that listener must then be skipped.
bool callable(const EventListener* listener) {
    return listener->enabled() && !listener->paused() && listener->registered();
}

// Keeps the dispatch depth right on every way out of a dispatch.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
    ~DepthGuard() { --depth; }
    int& depth;
};

}  // namespace

EventDispatcher::EventDispatcher() {
    // Capacity only, not a limit; the list grows past it if more listeners wait.
    pendingListeners_.reserve(kPendingReserve);
}

EventDispatcher::~EventDispatcher() {
    for (auto& [id, group] : groups_) {
        for (EventListener* listener : group) {
            // Others may still hold the listener after this release. Clearing the flag and the
            // node lets it be registered again elsewhere and leaves no pointer to a node that may
            // go first.
            listener->setRegistered(false);
            listener->setNode(nullptr);
            listener->release();
        }
    }
    for (Touch*& touch : touches_) {
        if (touch) touch->release();
        touch = nullptr;
    }
    // A listener removed and added again within one dispatch can stand both in a group and here.
    // Each entry has its own retain, so releasing once per list balances.
    for (EventListener* listener : pendingListeners_) {
        listener->setRegistered(false);
        listener->release();
    }
}

void EventDispatcher::addListenerForNode(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || !listener->isUsable()) return;
    if (listener->registered()) {
        log("EventDispatcher: listener %p is already registered", static_cast<void*>(listener));
        return;
    }
    listener->setNode(node);
    // Set even when the listener only joins the pending list below, so a second add during the
    // same dispatch is refused rather than queued twice.
    listener->setRegistered(true);
    if (dispatchDepth_ > 0) {
        // Joins when the outermost dispatch finishes, so it sees nothing of the current event.
        listener->retain();
        pendingListeners_.push_back(listener);
        return;
    }
    listener->retain();
    insertListener(listener);
}

// Takes over a retain the caller has already made: a new group entry keeps it, and an entry that
// was there before gives it back. Called directly by addListenerForNode outside a dispatch, and by
// finish for the pending ones.
void EventDispatcher::insertListener(EventListener* listener) {
    ListenerGroup& group = groups_[listener->listenerId()];
    if (group.empty()) group.reserve(kGroupReserve);
    if (std::find(group.begin(), group.end(), listener) != group.end()) {
        // Removed and added again within one dispatch: it never left the list.
        listener->release();
    } else {
        group.push_back(listener);
    }
    unsortedGroups_.insert(listener->listenerId());
    Node* node = listener->node();
    // Needs no search for duplicates, because removeListener takes the listener out of its node's
    // list at once, even during a dispatch when the group entry stays.
    nodeListeners_[node].push_back(listener);
    // Live at once on a node of the running scene; otherwise asleep until the node enters,
    // even if this listener object was live under an earlier registration.
    if (node->isRunning()) {
        resumeListenersForNode(node, false);
    } else {
        listener->setPaused(true);
    }
}

// Looks through the groups first and the pending list second. Outside a dispatch the group entry
// goes at once; inside one, the listener is only unregistered and cut from its node, and finish
// drops the entry.
void EventDispatcher::removeListener(EventListener* listener) {
    if (listener == nullptr) return;
    for (auto it = groups_.begin(); it != groups_.end(); ++it) {
        ListenerGroup& group = it->second;
        auto found = std::find(group.begin(), group.end(), listener);
        if (found == group.end()) continue;
        // Holds the listener for the rest of this block: releasing the group's retain below could
        // otherwise destroy it while it is still in use. The release before the return balances
        // this one.
        listener->retain();
        listener->setRegistered(false);
        if (Node* node = listener->node()) {
            auto entry = nodeListeners_.find(node);
            if (entry != nodeListeners_.end()) {
                auto& mine = entry->second;
                mine.erase(std::remove(mine.begin(), mine.end(), listener), mine.end());
                // Other methods take an entry in this map to mean that the node has listeners, so
                // an empty list is not left behind.
                if (mine.empty()) nodeListeners_.erase(entry);
            }
            listener->setNode(nullptr);
        }
        if (dispatchDepth_ == 0) {
            // During a dispatch it stays in place, unregistered, until the dispatch ends.
            group.erase(found);
            listener->release();
        }
        unsortedGroups_.insert(it->first);
        // Can be true only outside a dispatch, since within one the listener has not left the
        // group. The id is erased from the unsorted set first, because the key belongs to the
        // group entry erased next.
        if (group.empty()) {
            unsortedGroups_.erase(it->first);
            groups_.erase(it);
        }
        listener->release();
        return;
    }
    // Reached when no group holds the listener, as with one added during the current dispatch. The
    // pending list's retain is all there is to give back, and the node's list does not know it
    // yet.
    auto pending = std::find(pendingListeners_.begin(), pendingListeners_.end(), listener);
    if (pending != pendingListeners_.end()) {
        listener->setRegistered(false);
        listener->setNode(nullptr);
        pendingListeners_.erase(pending);
        listener->release();
    }
}

void EventDispatcher::removeListenersForNode(Node* node, bool recursive) {
    if (node == nullptr) return;
    auto entry = nodeListeners_.find(node);
    if (entry != nodeListeners_.end()) {
        // A copy, because removeListener erases from the node's own list and, with the last
        // listener, erases the whole map entry being read.
        std::vector<EventListener*> listeners = entry->second;
        for (EventListener* listener : listeners)
            removeListener(listener);
    }
    // The index advances only when nothing was erased: erasing moves the next listener into
    // position i, and stepping on would skip it.
    for (size_t i = 0; i < pendingListeners_.size();) {
        EventListener* listener = pendingListeners_[i];
        if (listener->node() == node) {
            listener->setRegistered(false);
            listener->setNode(nullptr);
            pendingListeners_.erase(pendingListeners_.begin() + static_cast<long>(i));
            listener->release();
        } else {
            ++i;
        }
    }
    // The node may be on its way out: forget every reference to it.
    nodesToResort_.erase(node);
    nodePriorities_.erase(node);
    if (recursive) {
        for (Node* child : node->children())
            removeListenersForNode(child, true);
    }
}

void EventDispatcher::pauseListenersForNode(Node* node, bool recursive) {
    if (node == nullptr) return;
    auto entry = nodeListeners_.find(node);
    if (entry != nodeListeners_.end()) {
        for (EventListener* listener : entry->second)
            listener->setPaused(true);
    }
    for (EventListener* listener : pendingListeners_) {
        if (listener->node() == node) listener->setPaused(true);
    }
    if (recursive) {
        for (Node* child : node->children())
            pauseListenersForNode(child, true);
    }
}

void EventDispatcher::resumeListenersForNode(Node* node, bool recursive) {
    if (node == nullptr) return;
    auto entry = nodeListeners_.find(node);
    if (entry != nodeListeners_.end()) {
        for (EventListener* listener : entry->second)
            listener->setPaused(false);
        // The node may have a new place in the drawing order by now, so the groups of its
        // listeners are sorted again before they are next walked.
        nodesToResort_.insert(node);
    }
    for (EventListener* listener : pendingListeners_) {
        if (listener->node() == node) listener->setPaused(false);
    }
    if (recursive) {
        for (Node* child : node->children())
            resumeListenersForNode(child, true);
    }
}

// Goes through the whole subtree, because moving a node moves its descendants in the drawing order
// too. Only nodes with listeners are noted, and sorting waits for the next dispatch, so many
// changes between two events cost no more sorting than one.
void EventDispatcher::markNodeDirty(Node* node) {
    if (node == nullptr) return;
    if (nodeListeners_.count(node) != 0) nodesToResort_.insert(node);
    for (Node* child : node->children())
        markNodeDirty(child);
}

// Uses find rather than the index operator, so asking about an id nobody listens to does not
// create an empty group.
EventDispatcher::ListenerGroup* EventDispatcher::findGroup(const std::string& listenerId) {
    auto found = groups_.find(listenerId);
    return found == groups_.end() ? nullptr : &found->second;
}

// Translates changed nodes into the ids of the groups they have listeners in. A node whose
// listeners have gone since it was noted is passed over.
void EventDispatcher::processNodesToResort() {
    for (Node* node : nodesToResort_) {
        auto entry = nodeListeners_.find(node);
        if (entry == nodeListeners_.end()) continue;
        for (EventListener* listener : entry->second) {
            unsortedGroups_.insert(listener->listenerId());
        }
    }
    nodesToResort_.clear();
}

// Follows the drawing order: children with negative local order, then the node, then the other
// children. With children at -1, 0 and 2 the order is -1, the node, 0, 2. The first loop stops at
// the first child that is not negative, so this relies on the children being sorted by local
// order.
void EventDispatcher::visitForPriority(Node* node) {
    const auto& children = node->children();
    size_t i = 0;
    if (!children.empty()) {
        for (; i < children.size() && children[i]->localOrder() < 0; ++i) {
            visitForPriority(children[i]);
        }
    }
    // Nodes are gathered by global order instead of numbered here, so that global order outweighs
    // the position in the tree.
    if (nodeListeners_.count(node) != 0) globalOrderBuckets_[node->globalOrder()].push_back(node);
    for (; i < children.size(); ++i)
        visitForPriority(children[i]);
}

void EventDispatcher::computeNodePriorities() {
    priorityCounter_ = 0;
    nodePriorities_.clear();
    globalOrderBuckets_.clear();
    Scene* scene = Director::instance()->runningScene();
    if (scene == nullptr) return;
    visitForPriority(scene);
    for (auto& [order, nodes] : globalOrderBuckets_) {
        // Numbers start at 1 and rise along the walk, which leaves 0 free to mean a node outside
        // the running scene.
        for (Node* node : nodes)
            nodePriorities_[node] = ++priorityCounter_;
    }
    globalOrderBuckets_.clear();
}

void EventDispatcher::sortGroup(const std::string& listenerId) {
    auto unsorted = unsortedGroups_.find(listenerId);
    if (unsorted == unsortedGroups_.end()) return;
    ListenerGroup* group = findGroup(listenerId);
    if (group == nullptr) {
        unsortedGroups_.erase(unsorted);
        return;
    }
    // Without a running scene there is no drawing order yet: stay unsorted until one runs.
    if (Director::instance()->runningScene() == nullptr) return;
    computeNodePriorities();
    // Nodes that were not numbered get 0 and so sort behind all numbered ones. If nodes A, B and C
    // were numbered 1, 2 and 3, their listeners are called in the order C, B, A.
    auto priority = [this](EventListener* l) {
        auto found = nodePriorities_.find(l->node());
        return found == nodePriorities_.end() ? 0 : found->second;
    };
    // Stable, so listeners of equal priority keep their order of registration.
    std::stable_sort(group->begin(), group->end(),
                     [&](EventListener* a, EventListener* b) { return priority(a) > priority(b); });
    unsortedGroups_.erase(unsorted);
}

// Calls the listeners in order until the passed function returns true, which ends the walk. The
// result tells whether one did; a missing group counts as nobody.
template <typename Call>
bool EventDispatcher::callListeners(const std::string& listenerId, Call call) {
    ListenerGroup* group = findGroup(listenerId);
    if (group == nullptr) return false;
    // A snapshot: a nested dispatch may re-sort the lists while this walk is under way. The
    // listeners stay alive, because unregistered ones are only dropped by the outermost finish.
    const std::vector<EventListener*> order = *group;
    for (EventListener* listener : order) {
        if (callable(listener) && call(listener)) return true;
    }
    return false;
}

void EventDispatcher::dispatch(Event* event) {
    if (!enabled_ || event == nullptr) return;
    // Must come before any sorting below, since sortGroup leaves a group alone unless its id is in
    // the unsorted set.
    processNodesToResort();
    DepthGuard guard(dispatchDepth_);
    if (event->type() == Event::Type::Touch) {
        dispatchTouches(static_cast<EventTouch*>(event));
        return;
    }
    const std::string id = listenerIdOf(event);
    sortGroup(id);
    if (findGroup(id) != nullptr) {
        callListeners(id, [event](EventListener* listener) {
            listener->deliver(event);
            return event->stopped();
        });
    }
    finish();
}

void EventDispatcher::handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    Director::requestRedraw();
    std::vector<Touch*> list;
    for (const TouchPoint& point : points) {
        // The id indexes the touch slots, so anything outside 0 to kMaxTouches - 1 is dropped
        // before it is used.
        if (point.id < 0 || point.id >= kMaxTouches) continue;
        // A phone's board runs edge to edge, so a thumb often rests on it while another finger
        // swipes: only the stroke's first finger counts. A second began of the owner's own slot
        // means the view lost the owner's end (it freed the slot), so a new stroke starts.
        if (phase == TouchPhase::Began) {
            // Example: fingers 0 and 1 land together. Finger 0 becomes the owner and finger 1 is
            // passed over, here or by the check below. When 0 lifts, finger 1 still counts for
            // nothing until a new began arrives, because its moves do not match an owner of -1.
            if (strokeOwner_ >= 0 && strokeOwner_ != point.id) continue;
            if (!list.empty()) continue;
            strokeOwner_ = point.id;
        } else if (point.id != strokeOwner_) {
            continue;
        }
        Touch*& touch = touches_[point.id];
        // A touch that began while nobody listened still gets an object of its own.
        if (phase == TouchPhase::Began || !touch) {
            if (touch) touch->release();
            touch = new Touch(point.id);
        }
        touch->setPoint(point.point);
        list.push_back(touch);
    }
    if (list.empty()) return;
    // The event lives on the stack, as in the other handlers, so a listener must not keep a
    // pointer to it after its callback returns.
    EventTouch event(phase, list);
    dispatch(&event);
    // Runs whether or not anybody received the event, so a stroke that ends while the dispatcher
    // is disabled still frees its slot and its ownership.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        strokeOwner_ = -1;
        // Touches no listener retained go now.
        for (Touch* ended : list) {
            Touch*& touch = touches_[ended->touchId()];
            if (touch == ended) touch = nullptr;
            ended->release();
        }
    }
}

void EventDispatcher::handleKey(const KeyStroke& key) {
    Director::requestRedraw();
    EventKeyboard event(key);
    dispatch(&event);
}

void EventDispatcher::handleCharacter(char32_t character) {
    Director::requestRedraw();
    EventCharacter event(character);
    dispatch(&event);
}

void EventDispatcher::handleScroll(const Vec2& point, const Vec2& offset) {
    Director::requestRedraw();
    EventScroll event(point, offset);
    dispatch(&event);
}

// Listeners answer through the payload: they read the location and set overButton on this local
// object. The view is told only when the answer differs from the last one. Unlike the other input
// handlers, this one asks for no redraw itself.
void EventDispatcher::handlePointer(const Vec2& point) {
    PointerOver over;
    over.location = Director::instance()->toDrawingSpace(point);
    dispatchCustomEvent(kPointerEvent, &over);
    if (over.overButton == pointerHand_) return;
    pointerHand_ = over.overButton;
    if (GLView* view = Director::instance()->view()) view->setPointerHand(pointerHand_);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // Checked before the event is built, so a name without listeners, such as one of the
    // director's per-frame events, costs just a lookup.
    if (!enabled_ || findGroup(name) == nullptr) return;
    EventCustom event(name);
    event.setUserData(userData);
    dispatch(&event);
}

// One-by-one listeners go first, each touch walking the list separately. Whatever they do not
// swallow then goes to the all-at-once listeners as one list.
void EventDispatcher::dispatchTouches(EventTouch* event) {
    const std::string oneId = EventListenerTouchOneByOne::kListenerId;
    const std::string allId = EventListenerTouchAllAtOnce::kListenerId;
    sortGroup(oneId);
    sortGroup(allId);
    const bool haveOne = findGroup(oneId) != nullptr;
    const bool haveAll = findGroup(allId) != nullptr;
    if (!haveOne && !haveAll) return;

    const TouchPhase phase = event->phase();
    // A copy, so that taking out swallowed touches does not disturb the event's own list, which
    // the loop below is walking.
    std::vector<Touch*> remaining = event->touches();
    const bool both = haveOne && haveAll;

    if (haveOne) {
        for (Touch* touch : event->touches()) {
            callListeners(oneId, [&](EventListener* base) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
                if (!listener->registered()) return false;
                auto& held = listener->heldTouches();
                bool claimed = false;
                if (phase == TouchPhase::Began) {
                    if (listener->whenBegan) claimed = listener->whenBegan(touch, event);
                    // The callback may have removed this very listener, in which case it must not
                    // start holding a touch.
                    if (claimed && listener->registered()) held.push_back(touch);
                } else if (std::find(held.begin(), held.end(), touch) != held.end()) {
                    claimed = true;
                    if (phase == TouchPhase::Moved) {
                        if (listener->whenMoved) listener->whenMoved(touch, event);
                    } else {
                        auto& callback = phase == TouchPhase::Ended ? listener->whenEnded
                                                                    : listener->whenCancelled;
                        if (callback) callback(touch, event);
                        if (listener->registered()) {
                            held.erase(std::remove(held.begin(), held.end(), touch), held.end());
                        }
                    }
                }
                if (event->stopped()) return true;
                // Applies to every phase, not only the beginning: while a swallowing listener
                // holds a touch, its moves and its end also stay hidden from the listeners behind
                // it and from the all-at-once ones.
                if (claimed && listener->registered() && listener->swallows()) {
                    if (both)
                        remaining.erase(std::remove(remaining.begin(), remaining.end(), touch),
                                        remaining.end());
                    return true;
                }
                return false;
            });
            // Stopping the event ends more than the current walk: the remaining touches are
            // skipped, and so are the all-at-once listeners below.
            if (event->stopped()) break;
        }
    }

    if (haveAll && !remaining.empty() && !event->stopped()) {
        callListeners(allId, [&](EventListener* base) {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!listener->registered()) return false;
            const EventListenerTouchAllAtOnce::Callback* callback = nullptr;
            switch (phase) {
                case TouchPhase::Began:
                    callback = &listener->whenBegan;
                    break;
                case TouchPhase::Moved:
                    callback = &listener->whenMoved;
                    break;
                case TouchPhase::Ended:
                    callback = &listener->whenEnded;
                    break;
                case TouchPhase::Cancelled:
                    callback = &listener->whenCancelled;
                    break;
            }
            if (*callback) (*callback)(remaining, event);
            return event->stopped();
        });
    }
    finish();
}

// Called while the depth guard still counts this dispatch, so the outermost one sees a depth of 1,
// not 0.
void EventDispatcher::finish() {
    // Only the outermost dispatch drops unregistered listeners: outer walks still hold them.
    // It sweeps every group, not only the event's, so a listener removed from another group
    // during this dispatch cannot linger there and be found twice if it is added again.
    if (dispatchDepth_ > 1) return;
    for (auto it = groups_.begin(); it != groups_.end();) {
        ListenerGroup& group = it->second;
        // Partitioning, unlike std::remove_if, keeps the dropped pointers intact at the tail,
        // where they are still needed for their release. Being stable, it also keeps the order of
        // those that stay.
        auto gone = std::stable_partition(group.begin(), group.end(),
                                          [](EventListener* l) { return l->registered(); });
        if (gone != group.end()) {
            for (auto dropped = gone; dropped != group.end(); ++dropped)
                (*dropped)->release();
            group.erase(gone, group.end());
            unsortedGroups_.insert(it->first);
        }
        if (group.empty()) {
            unsortedGroups_.erase(it->first);
            it = groups_.erase(it);
        } else {
            ++it;
        }
    }
    // Joins come after the sweep, so a listener that was removed and added again is found in its
    // group as registered and is not entered twice. The swap gives away the reserved storage,
    // hence the new reserve.
    std::vector<EventListener*> pending;
    pending.swap(pendingListeners_);
    pendingListeners_.reserve(kPendingReserve);
    for (EventListener* listener : pending)
        insertListener(listener);  // keeps the retain
}

}  // namespace engine
