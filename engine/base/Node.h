// Base of everything shown: geometry, cached transform, ordered children, lifecycle, hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/TimerTargetSelector.h"
#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Node : public Ref {
public:
    // Traversal flag bits handed from parent to child.
    static constexpr std::uint32_t kTransformDirty = 1;
    static constexpr std::uint32_t kContentSizeDirty = 2;

    static Node* create();

    ~Node() override;

    virtual std::string describe() const;

    // Order among siblings: lower draws first; equal orders keep arrival order.
    virtual void setLocalOrder(int z);
    // Stores the order without re-sorting or notifying anyone (used while inserting).
    virtual void storeLocalOrder(int z) { localOrder_ = z; }
    virtual int localOrder() const { return localOrder_; }
    virtual void setGlobalOrder(float order);
    float globalOrder() const { return globalOrder_; }

    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    virtual void setScaleZ(float s);
    virtual void setScale(float sx, float sy);
    virtual void setScale(float s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scaleZ() const { return scaleZ_; }

    virtual void setPosition(float x, float y);
    virtual void setPosition(const Vec2& position);
    virtual const Vec2& position() const { return position_; }

    virtual void setAnchor(const Vec2& anchor);
    const Vec2& anchor() const { return anchor_; }
    virtual const Vec2& anchorInPoints() const { return anchorInPoints_; }

    virtual void setContentSize(const Size& size);
    virtual const Size& contentSize() const { return contentSize_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    virtual void setRotation(float degrees);
    float rotation() const { return rotationSkewX_; }

    virtual void setAnchorIgnoredForPosition(bool ignored);
    bool anchorIgnoredForPosition() const { return anchorIgnoredForPosition_; }

    // Children are retained by the list. Adding a node that already has a parent is a
    // caller error.
    virtual void attachChild(Node* child, int z, const std::string& name);
    virtual void attachChild(Node* child, int z, int tag);
    virtual void attachChild(Node* child, int z);
    virtual void attachChild(Node* child);
    virtual Node* childByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }

    virtual void setParent(Node* parent);
    virtual Node* parent() const { return parent_; }

    virtual void detachFromParent();
    virtual void detachFromParent(bool cleanUp);
    virtual void detachChild(Node* child, bool cleanUp = true);
    virtual void detachAllChildren();
    virtual void detachAllChildren(bool cleanUp);
    virtual void changeChildOrder(Node* child, int z);
    virtual void sortChildren();

    virtual void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    virtual void setName(const std::string& name);
    const std::string& name() const { return name_; }

    // Lifecycle, driven by the parent and the director: enter when the node joins the running
    // scene (timers, actions and listeners resume), exit when it leaves (they pause), cleanUp
    // when it is removed for good (they are cancelled).
    virtual void enter();
    virtual void enterTransitionFinished();
    virtual void exit();
    virtual void exitTransitionStarted();
    virtual void cleanUp();
    bool isRunning() const { return running_; }

    virtual void drawSelf();
    // Queues this node's drawing with the renderer; a plain node draws nothing.
    virtual void drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t flags);
    // Asks for the next frame to be drawn. Setters do it themselves; a node that draws from
    // state of its own (a custom-drawn layer, particles) calls it when that state changes.
    void markChanged();
    virtual void traverse();
    virtual void traverse(Renderer* renderer, const Mat4& parentTransform,
                          std::uint32_t parentFlags);

    virtual Scene* owningScene();
    virtual Rect boundsInParent();

    // The director's services, taken when the node is made (retained).
    virtual EventDispatcher* eventDispatcher() const { return eventDispatcher_; }
    virtual ActionManager* actionManager() const { return actionManager_; }
    virtual Scheduler* scheduler() const { return scheduler_; }

    // Per-frame hook, called when scheduleFrameUpdate registered it.
    virtual void update(float dt);

    virtual const Mat4& localTransform();
    virtual Mat4 worldTransform();
    virtual Mat4 inverseWorldTransform();
    const Mat4& inverseLocalTransform();
    const Mat4& modelViewTransform() const { return modelViewTransform_; }

    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t opacity() const { return realOpacity_; }
    std::uint8_t displayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacity(bool cascade);
    virtual void setColor(const Color3B& color);
    const Color3B& color() const { return realColor_; }
    const Color3B& displayedColor() const { return displayedColor_; }
    virtual void setCascadeColor(bool cascade);
    // Recomputes the displayed value from the parent's and passes it on when cascading.
    void refreshDisplayedOpacity(std::uint8_t parentOpacity);
    void refreshDisplayedColor(const Color3B& parentColor);

    virtual bool initialise();
    // Hook for drawable nodes to push displayed colour and opacity into their vertices.
    virtual void refreshColor();

    Vec2 worldToLocal(const Vec2& point);
    Vec2 localToWorld(const Vec2& point);
    // nullptr switches the extra transform off.
    void setExtraTransform(const Mat4* matrix);

    // Actions run only while the node is running; playAction attaches paused otherwise.
    Action* playAction(Action* action);
    Action* findAction(int tag);
    void cancelAction(Action* action);
    void cancelActionByTag(int tag);
    void cancelAllActions();

    // Timers and the per-frame update are registered paused while the node is not running.
    void scheduleFrameUpdate(int priority = 0);
    void unscheduleFrameUpdate();
    void scheduleTimer(TimerCallback callback, float interval);
    void scheduleTimer(TimerCallback callback, float interval, unsigned int repeat, float delay);
    void unscheduleTimer(TimerCallback callback);

    void setOnEnter(std::function<void()> callback) { onEnter_ = std::move(callback); }
    void setOnExit(std::function<void()> callback) { onExit_ = std::move(callback); }
    void setOnEnterTransitionFinished(std::function<void()> callback) {
        onEnterTransitionFinished_ = std::move(callback);
    }
    void setOnExitTransitionStarted(std::function<void()> callback) {
        onExitTransitionStarted_ = std::move(callback);
    }

    bool transitionFinished() const { return transitionFinished_; }

protected:
    Node();

    // Sets transformUpdated and both local dirty flags together.
    void markTransformDirty();
    // Shared by the attachChild forms: a null name or tag keeps the child's own.
    void attachChildAs(Node* child, int z, const std::string* name, const int* tag);
    void removeChildAt(std::size_t index, bool cleanUp);

    float rotationSkewX_ = 0.0f;
    float rotationSkewY_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float scaleZ_ = 1.0f;
    Vec2 position_;
    Vec2 anchorInPoints_;
    Vec2 anchor_;
    Size contentSize_;
    bool contentSizeDirty_ = true;
    Mat4 modelViewTransform_;
    Mat4 localTransformCache_;
    bool localTransformDirty_ = true;
    Mat4 inverseLocal_;
    bool inverseLocalDirty_ = true;
    Mat4 extraTransform_;
    bool usesExtraTransform_ = false;
    bool transformUpdated_ = true;
    int localOrder_ = 0;
    float globalOrder_ = 0.0f;
    std::vector<Node*> children_;  // retained
    Node* parent_ = nullptr;       // plain reference, not retained
    int tag_ = -1;
    std::string name_;
    int arrivalOrder_ = 0;
    Scheduler* scheduler_ = nullptr;              // retained
    ActionManager* actionManager_ = nullptr;      // retained
    EventDispatcher* eventDispatcher_ = nullptr;  // retained
    bool running_ = false;
    bool visible_ = true;
    bool anchorIgnoredForPosition_ = false;
    bool childOrderDirty_ = false;
    bool transitionFinished_ = false;
    std::uint8_t displayedOpacity_ = 255;
    std::uint8_t realOpacity_ = 255;
    Color3B displayedColor_;
    Color3B realColor_;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    std::function<void()> onEnter_;
    std::function<void()> onExit_;
    std::function<void()> onEnterTransitionFinished_;
    std::function<void()> onExitTransitionStarted_;
};

}  // namespace engine
