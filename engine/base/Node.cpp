// Node: transform caching, child order, traversal, lifecycle and colour cascading.
#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"

namespace engine {

namespace {

// Process-wide: every node added or reordered takes the next value, so ties in local order
// are broken by the moment of arrival and the sort is total.
int arrivalCounter = 1;

constexpr float kPi = 3.14159265358979323846f;

float toRadians(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace

Node* Node::create() {
    return initialisedOrNothing(new Node());
}

// The three services are retained here and released in the destructor, so the node can still
// unregister itself from them at the end of its life.
Node::Node() {
    Director* director = Director::instance();
    scheduler_ = director->scheduler();
    scheduler_->retain();
    actionManager_ = director->actionManager();
    actionManager_->retain();
    eventDispatcher_ = director->eventDispatcher();
    eventDispatcher_->retain();
}

Node::~Node() {
    // Someone else may hold a child beyond this node's life. The parent pointer is not retained,
    // so it is cleared before it can dangle.
    for (Node* child : children_)
        child->parent_ = nullptr;
    actionManager_->release();
    // A node detached without clean-up may still have timers or an update registered; they
    // would call into freed memory, so they go with the node.
    scheduler_->cancelTarget(this);
    scheduler_->release();
    eventDispatcher_->removeListenersForNode(this, false);
    eventDispatcher_->release();
    for (Node* child : children_)
        child->release();
}

std::string Node::describe() const {
    char text[64];
    std::snprintf(text, sizeof(text), "<Node | Tag = %d", tag_);
    return text;
}

bool Node::initialise() {
    return true;
}

void Node::refreshColor() {}

void Node::update(float) {}

void Node::markChanged() {
    Director::requestRedraw();
}

// The flags have different consumers. traverse clears transformUpdated_ when the node is drawn,
// while the two local flags are cleared when the cached matrix or its inverse is next asked for.
void Node::markTransformDirty() {
    Director::requestRedraw();
    transformUpdated_ = true;
    localTransformDirty_ = true;
    inverseLocalDirty_ = true;
}

void Node::setLocalOrder(int z) {
    // Setting the same order again keeps the node's place among its equals. A real change gives it
    // a new arrival number through the parent, so a node moved to order 1 draws after siblings
    // already at 1.
    if (localOrder_ == z) return;
    Director::requestRedraw();
    // Stored here as well as in changeChildOrder, because a node without a parent must remember
    // its order too.
    storeLocalOrder(z);
    if (parent_) parent_->changeChildOrder(this, z);
    eventDispatcher_->markNodeDirty(this);
}

void Node::setGlobalOrder(float order) {
    if (globalOrder_ == order) return;
    Director::requestRedraw();
    // sortChildren does not look at the global order, so the parent's list needs no re-sort.
    globalOrder_ = order;
    eventDispatcher_->markNodeDirty(this);
}

void Node::setScaleX(float s) {
    if (scaleX_ == s) return;
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    if (scaleY_ == s) return;
    scaleY_ = s;
    markTransformDirty();
}

void Node::setScaleZ(float s) {
    if (scaleZ_ == s) return;
    scaleZ_ = s;
    markTransformDirty();
}

// Leaves scaleZ_ alone, unlike the one-argument form, which sets the three axes together.
void Node::setScale(float sx, float sy) {
    if (scaleX_ == sx && scaleY_ == sy) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScale(float s) {
    if (scaleX_ == s && scaleY_ == s && scaleZ_ == s) return;
    scaleX_ = scaleY_ = scaleZ_ = s;
    markTransformDirty();
}

void Node::setPosition(float x, float y) {
    setPosition(Vec2(x, y));
}

void Node::setPosition(const Vec2& position) {
    if (position_ == position) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchor(const Vec2& anchor) {
    if (anchor_ == anchor) return;
    anchor_ = anchor;
    // Kept in points so that localTransform need not multiply: a 200 by 100 node with anchor (0.5,
    // 0.5) gets (100, 50). setContentSize must redo this, since the result depends on both values.
    anchorInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    anchorInPoints_ = Vec2(size.width * anchor_.x, size.height * anchor_.y);
    contentSizeDirty_ = true;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Director::requestRedraw();
    // traverse returns early for a hidden node, so a parent's move may have gone by unseen.
    // Marking the transform dirty makes the first visible frame recompute the model-view matrix.
    if (visible) markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (rotationSkewX_ == degrees && rotationSkewY_ == degrees) return;
    rotationSkewX_ = rotationSkewY_ = degrees;
    markTransformDirty();
}

void Node::setAnchorIgnoredForPosition(bool ignored) {
    if (anchorIgnoredForPosition_ == ignored) return;
    anchorIgnoredForPosition_ = ignored;
    markTransformDirty();
}

void Node::setName(const std::string& name) {
    name_ = name;
}

// The child is retained, ordered, named and given its parent before enter runs, so its callbacks
// already see it in place. If this node is not running, the child is entered later along with it.
void Node::attachChildAs(Node* child, int z, const std::string* name, const int* tag) {
    if (children_.empty()) children_.reserve(4);
    Director::requestRedraw();
    childOrderDirty_ = true;
    children_.push_back(child);
    child->retain();
    child->storeLocalOrder(z);
    if (tag) child->setTag(*tag);
    if (name) child->setName(*name);
    child->setParent(this);
    child->arrivalOrder_ = arrivalCounter++;
    if (running_) {
        child->enter();
        // While a transition is still under way the child is not told here; this node's own
        // enterTransitionFinished passes the news on.
        if (transitionFinished_) child->enterTransitionFinished();
    }
    // Refreshing from this node down gives the new child its tint. It also recomputes the
    // siblings, so attaching to a cascading node costs a walk over the subtree.
    if (cascadeColor_) {
        refreshDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                                : Color3B::white());
    }
    if (cascadeOpacity_) {
        refreshDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_
                                                                    : 255);
    }
}

void Node::attachChild(Node* child, int z, const std::string& name) {
    attachChildAs(child, z, &name, nullptr);
}

void Node::attachChild(Node* child, int z, int tag) {
    attachChildAs(child, z, nullptr, &tag);
}

void Node::attachChild(Node* child, int z) {
    attachChildAs(child, z, nullptr, nullptr);
}

// Keeps the order the child already has instead of resetting it to 0.
void Node::attachChild(Node* child) {
    attachChildAs(child, child->localOrder(), nullptr, nullptr);
}

// The first match in list order wins, and sorting can change that order when tags repeat. Since -1
// is the default tag, searching for it finds an untagged child.
Node* Node::childByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::setParent(Node* parent) {
    parent_ = parent;
    markTransformDirty();
}

void Node::detachFromParent() {
    detachFromParent(true);
}

void Node::detachFromParent(bool cleanUp) {
    if (parent_) parent_->detachChild(this, cleanUp);
}

void Node::detachChild(Node* child, bool cleanUp) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A node that is not a direct child is left untouched: neither its callbacks nor its reference
    // count are affected.
    if (it == children_.end()) return;
    removeChildAt(static_cast<std::size_t>(it - children_.begin()), cleanUp);
}

// The child leaves in a fixed order: exit callbacks if running, clean-up, loss of its parent,
// removal from the list, release. It therefore still sees its parent during the callbacks.
void Node::removeChildAt(std::size_t index, bool cleanUp) {
    Director::requestRedraw();
    Node* child = children_[index];
    if (running_) {
        child->exitTransitionStarted();
        child->exit();
    }
    if (cleanUp) child->cleanUp();
    child->setParent(nullptr);
    // The callbacks above may have changed the list; find the child again before erasing.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    // Gives back the reference taken in attachChildAs. It comes last because it may destroy the
    // child.
    child->release();
}

void Node::detachAllChildren() {
    detachAllChildren(true);
}

void Node::detachAllChildren(bool cleanUp) {
    std::vector<Node*> leaving;
    // The list is emptied before any callback runs, so a callback that detaches a sibling finds
    // nothing to remove and cannot upset this loop. Children attached meanwhile go into the fresh
    // list and stay.
    leaving.swap(children_);
    if (!leaving.empty()) Director::requestRedraw();
    for (Node* child : leaving) {
        if (running_) {
            child->exitTransitionStarted();
            child->exit();
        }
        if (cleanUp) child->cleanUp();
        child->setParent(nullptr);
    }
    // Released in a second pass, so callbacks of later children can still reach the siblings that
    // left before them.
    for (Node* child : leaving)
        child->release();
}

void Node::changeChildOrder(Node* child, int z) {
    childOrderDirty_ = true;
    child->arrivalOrder_ = arrivalCounter++;
    child->storeLocalOrder(z);
}

// Sorting waits until it is needed, so many changes in one frame cost one sort. Children with
// (order, arrival) of (0, 5), (-1, 7) and (0, 6) end up as (-1, 7), (0, 5), (0, 6).
void Node::sortChildren() {
    if (!childOrderDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localOrder() != b->localOrder()) return a->localOrder() < b->localOrder();
        return a->arrivalOrder_ < b->arrivalOrder_;
    });
    childOrderDirty_ = false;
}

void Node::enter() {
    // Runs before the list is copied and before running_ is set, so children attached by this
    // callback are entered by the loop below and not by attachChildAs as well.
    if (onEnter_) onEnter_();
    // Cleared for a node that enters again; otherwise a child attached during the new transition
    // would be told at once that it had finished.
    transitionFinished_ = false;
    // Copy: a child's enter may add or remove siblings.
    const std::vector<Node*> children = children_;
    for (Node* child : children)
        child->enter();
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    eventDispatcher_->resumeListenersForNode(this, false);
    running_ = true;
}

void Node::enterTransitionFinished() {
    // The flag is set after the callback. A child attached inside it gets the call from the loop
    // below and not a second one from attachChildAs.
    if (onEnterTransitionFinished_) onEnterTransitionFinished_();
    transitionFinished_ = true;
    const std::vector<Node*> children = children_;
    for (Node* child : children)
        child->enterTransitionFinished();
}

void Node::exit() {
    if (onExit_) onExit_();
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    eventDispatcher_->pauseListenersForNode(this, false);
    // Cleared before the children leave, so a child detached by one of their callbacks does not
    // get another exit from removeChildAt.
    running_ = false;
    const std::vector<Node*> children = children_;
    for (Node* child : children)
        child->exit();
}

void Node::exitTransitionStarted() {
    if (onExitTransitionStarted_) onExitTransitionStarted_();
    const std::vector<Node*> children = children_;
    for (Node* child : children)
        child->exitTransitionStarted();
}

// Cancels actions, timers and the per-frame update through the whole subtree. Event listeners are
// not touched here; the destructor removes them.
void Node::cleanUp() {
    cancelAllActions();
    scheduler_->cancelTarget(this);
    const std::vector<Node*> children = children_;
    for (Node* child : children)
        child->cleanUp();
}

// Draws with the matrix left by the last traverse, so it is current only as far as that traversal
// was.
void Node::drawSelf() {
    drawSelf(Director::instance()->renderer(), modelViewTransform_,
             transformUpdated_ ? kTransformDirty : 0);
}

void Node::drawSelf(Renderer*, const Mat4&, std::uint32_t) {}

void Node::traverse() {
    Director* director = Director::instance();
    // The dirty flag is forced on because nothing is known about the matrix on top of the stack;
    // the visible subtree is recomputed.
    traverse(director->renderer(), director->topMatrix(MatrixStack::ModelView), kTransformDirty);
}

void Node::traverse(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // Hides the whole subtree. The dirty flags are left set, as nothing has used them yet.
    if (!visible_) return;
    // Flags add up on the way down: once a node has changed, its descendants see the bit and
    // recompute as well. With neither bit set, last frame's matrix is reused.
    std::uint32_t flags = parentFlags;
    if (contentSizeDirty_) flags |= kContentSizeDirty;
    if (transformUpdated_) flags |= kTransformDirty;
    if (flags & (kTransformDirty | kContentSizeDirty)) {
        modelViewTransform_ = parentTransform * localTransform();
    }
    transformUpdated_ = false;
    contentSizeDirty_ = false;

    Director* director = Director::instance();
    // Must be paired with the restore at the end, or siblings drawn later would start from this
    // node's matrix.
    director->saveMatrix(MatrixStack::ModelView);
    director->replaceTopMatrix(MatrixStack::ModelView, modelViewTransform_);

    if (children_.empty()) {
        drawSelf(renderer, modelViewTransform_, flags);
    } else {
        sortChildren();
        // One index runs through both loops, which relies on the list being sorted. With children
        // at -1, 0 and 2, the drawing order is -1, this node, 0, 2.
        std::size_t i = 0;
        for (; i < children_.size(); ++i) {
            Node* child = children_[i];
            if (child->localOrder() >= 0) break;
            child->traverse(renderer, modelViewTransform_, flags);
        }
        drawSelf(renderer, modelViewTransform_, flags);
        for (; i < children_.size(); ++i) {
            children_[i]->traverse(renderer, modelViewTransform_, flags);
        }
    }

    director->restoreMatrix(MatrixStack::ModelView);
}

// Climbs to the root. If no node on the way overrides this method, the answer is nullptr.
Scene* Node::owningScene() {
    return parent_ ? parent_->owningScene() : nullptr;
}

Rect Node::boundsInParent() {
    const Mat4& t = localTransform();
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    // A rotated box needs its four corners examined. With its anchor and position at the origin, a
    // 100 by 50 node turned by 90 degrees has corners near (0, 0), (0, -100), (50, 0) and (50,
    // -100), which gives Rect(0, -100, 50, 100).
    const Vec3 corners[4] = {t.transformPoint({0, 0, 0}), t.transformPoint({w, 0, 0}),
                             t.transformPoint({0, h, 0}), t.transformPoint({w, h, 0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

const Mat4& Node::localTransform() {
    if (!localTransformDirty_) return localTransformCache_;

    float x = position_.x;
    float y = position_.y;
    const Vec2 a = anchorInPoints_;
    // Makes the position refer to the local origin instead of the anchor. The anchor offset added
    // here is taken off again below at scale 1 without rotation; otherwise the node still scales
    // and turns about its anchor.
    if (anchorIgnoredForPosition_) {
        x += a.x;
        y += a.y;
    }
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (rotationSkewX_ != 0.0f || rotationSkewY_ != 0.0f) {
        // The minus sign makes positive degrees turn the x axis towards negative y: 90 degrees
        // sends it to (0, -1). The Y angle shapes the x axis column and the X angle the y axis
        // column; setRotation keeps them equal, which is a plain rotation.
        const float rx = -toRadians(rotationSkewX_);
        const float ry = -toRadians(rotationSkewY_);
        cx = std::cos(rx);
        sx = std::sin(rx);
        cy = std::cos(ry);
        sy = std::sin(ry);
    }
    const Vec2 s(a.x * scaleX_, a.y * scaleY_);
    if (a.x != 0.0f || a.y != 0.0f) {
        // Subtracts the scaled and rotated anchor, so the anchor lands on the position. A 200 by
        // 100 node centred at (300, 200) gets the translation (200, 150).
        x += -cy * s.x + sx * s.y;
        y += -sy * s.x - cx * s.y;
    }

    // Stored by columns: elements 0 to 2 hold the x axis, 4 to 6 the y axis, and 12 to 14 the
    // translation.
    Mat4 m;
    m[0] = cy * scaleX_;
    m[1] = sy * scaleX_;
    m[2] = 0;
    m[3] = 0;
    m[4] = -sx * scaleY_;
    m[5] = cx * scaleY_;
    m[6] = 0;
    m[7] = 0;
    m[8] = 0;
    m[9] = 0;
    m[10] = scaleZ_;
    m[11] = 0;
    m[12] = x;
    m[13] = y;
    m[14] = 0;
    m[15] = 1;

    // Out to the anchor and back: nothing in exact arithmetic, but the pictures are drawn with
    // the rounding of this round trip, so it stays.
    if (!anchorIgnoredForPosition_) m = m * Mat4::translation(s.x, s.y, 0);
    if (!anchorIgnoredForPosition_) m = m * Mat4::translation(-s.x, -s.y, 0);
    // Multiplied on the right, so the extra transform acts on local points before the node's own
    // scale, rotation and position.
    if (usesExtraTransform_) m = m * extraTransform_;

    localTransformCache_ = m;
    localTransformDirty_ = false;
    // The reference points into the node and its contents change on a later recomputation, so copy
    // the matrix to keep it.
    return localTransformCache_;
}

const Mat4& Node::inverseLocalTransform() {
    if (inverseLocalDirty_) {
        inverseLocal_ = localTransform().inverse();
        inverseLocalDirty_ = false;
    }
    return inverseLocal_;
}

// Built from the parent chain on every call, independently of traverse, so it is right even before
// the node is drawn. The cost grows with depth; parents multiply on the left because they apply
// last.
Mat4 Node::worldTransform() {
    Mat4 t = localTransform();
    for (Node* p = parent_; p; p = p->parent_)
        t = p->localTransform() * t;
    return t;
}

Mat4 Node::inverseWorldTransform() {
    return worldTransform().inverse();
}

// Inverts the whole chain on each call, so keep inverseWorldTransform when converting many points.
// Points are taken to lie at z = 0.
Vec2 Node::worldToLocal(const Vec2& point) {
    const Vec3 r = inverseWorldTransform().transformPoint({point.x, point.y, 0});
    return {r.x, r.y};
}

Vec2 Node::localToWorld(const Vec2& point) {
    const Vec3 r = worldTransform().transformPoint({point.x, point.y, 0});
    return {r.x, r.y};
}

void Node::setExtraTransform(const Mat4* matrix) {
    if (matrix) {
        // The matrix is copied, so the caller's may go away; a later change to it needs another
        // call.
        extraTransform_ = *matrix;
        usesExtraTransform_ = true;
    } else {
        usesExtraTransform_ = false;
    }
    markTransformDirty();
}

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = displayedOpacity_ = opacity;
    // A parent that does not cascade counts as 255, the neutral factor.
    refreshDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::refreshDisplayedOpacity(std::uint8_t parentOpacity) {
    Director::requestRedraw();
    // The product is worked out as an int, at most 65025, and the division rounds down: 128 under
    // a parent at 128 shows as 64.
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    refreshColor();
    if (cascadeOpacity_) {
        for (Node* child : children_)
            child->refreshDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setCascadeOpacity(bool cascade) {
    if (cascadeOpacity_ == cascade) return;
    cascadeOpacity_ = cascade;
    if (cascade) {
        refreshDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_
                                                                    : 255);
    } else {
        displayedOpacity_ = realOpacity_;
        // With the neutral factor the children go back to their own opacity, and those that
        // cascade pass it on to their subtrees.
        for (Node* child : children_)
            child->refreshDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = displayedColor_ = color;
    refreshDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                            : Color3B::white());
}

void Node::refreshDisplayedColor(const Color3B& parentColor) {
    Director::requestRedraw();
    // Each channel is scaled separately and rounded down: 200 under a parent's 100 gives 78. White
    // leaves the colour as it is.
    displayedColor_ = Color3B(static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255));
    refreshColor();
    if (cascadeColor_) {
        for (Node* child : children_)
            child->refreshDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeColor(bool cascade) {
    if (cascadeColor_ == cascade) return;
    cascadeColor_ = cascade;
    if (cascade) {
        // Recomputes this node before its children, so they receive a colour that already includes
        // the parent's tint.
        refreshDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                                : Color3B::white());
    } else {
        displayedColor_ = realColor_;
        for (Node* child : children_)
            child->refreshDisplayedColor(Color3B::white());
    }
}

// An action given to a node that is not running waits until enter resumes it. The pointer is
// handed back so that it can be passed to cancelAction later.
Action* Node::playAction(Action* action) {
    actionManager_->attachAction(action, this, !running_);
    return action;
}

Action* Node::findAction(int tag) {
    return actionManager_->findActionByTag(tag, this);
}

void Node::cancelAction(Action* action) {
    actionManager_->detachAction(action);
}

void Node::cancelActionByTag(int tag) {
    actionManager_->detachActionByTag(tag, this);
}

void Node::cancelAllActions() {
    actionManager_->detachAllActions(this);
}

void Node::scheduleFrameUpdate(int priority) {
    // The callback captures this node without retaining it, so the registration must end before
    // the node does; the destructor's cancelTarget sees to that.
    scheduler_->scheduleFrameUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleFrameUpdate() {
    scheduler_->unscheduleFrameUpdate(this);
}

void Node::scheduleTimer(TimerCallback callback, float interval) {
    scheduleTimer(callback, interval, Timer::kRepeatForever, 0.0f);
}

void Node::scheduleTimer(TimerCallback callback, float interval, unsigned int repeat, float delay) {
    scheduler_->scheduleTimer(callback, this, interval, repeat, delay, !running_);
}

void Node::unscheduleTimer(TimerCallback callback) {
    // The timer is looked up by callback and node together, so pass the same callback that was
    // scheduled.
    scheduler_->unscheduleTimer(callback, this);
}

}  // namespace engine
