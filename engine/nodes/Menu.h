// A layer of menu items with one touch listener that presses, tracks and fires them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/base/Layer.h"
#include "engine/core/Color.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {

class MenuItem;

// The menu ignores its anchor for positioning and sits at the window centre, so item positions
// are offsets from the centre; screens that place items in window coordinates move the menu to
// (0, 0). Its listener claims a touch that lands on a usable, visible item and swallows it, so
// nothing drawn beneath sees that touch; the item fires only when the finger is lifted over it.
class Menu : public Layer {
public:
    enum class TrackingState { Idle, Tracking };

    static constexpr float kDefaultGap = 5.0f;

    // Items in order, up to the first null entry; each gets its index as local order.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    static Menu* create() { return createWithItems({}); }
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithItems(std::vector<MenuItem*>{first, rest...});
    }

    std::string describe() const override;

    // Centres the children on the menu's origin, one above the other, the first at the top.
    void stackVertically(float gap = kDefaultGap);

    void setUsable(bool usable) { usable_ = usable; }
    bool isUsable() const { return usable_; }

    // The touch handlers the listener calls.
    bool touchBegin(Touch* touch, Event* event);
    void touchMove(Touch* touch, Event* event);
    void touchEnd(Touch* touch, Event* event);
    void touchCancel(Touch* touch, Event* event);

    // The front-most usable, visible item under a point in world coordinates (edges count).
    MenuItem* itemAtPoint(const Vec2& worldPoint);
    MenuItem* itemAt(Touch* touch);

    // Under a mouse moving without a button, the item beneath lights up (a pale plate behind
    // it) and the pointer becomes a hand; plain reference to a child, null when none.
    MenuItem* hoveredItem() const { return hoveredItem_; }
    void pointerMoved(EventDispatcher::PointerOver& over);
    void drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

    TrackingState trackingState() const { return trackingState_; }
    MenuItem* pressedItem() const { return pressedItem_; }

    void exit() override;
    void detachChild(Node* child, bool cleanUp = true) override;
    using Node::detachChild;
    void detachAllChildren(bool cleanUp) override;
    using Node::detachAllChildren;

protected:
    Menu();
    bool initialiseWithItems(const std::vector<MenuItem*>& items);

private:
    void stopTracking();
    // Visible and usable, and so are its parents.
    bool isShown() const;

    static constexpr float kHoverMargin = 6.0f;
    // White at 22 %, premultiplied as the renderer blends.
    static constexpr Color4F kHoverColour{0.22f, 0.22f, 0.26f, 0.22f};

    bool usable_ = false;
    TrackingState trackingState_ = TrackingState::Idle;
    MenuItem* pressedItem_ = nullptr;  // plain reference; a child of the menu
    MenuItem* hoveredItem_ = nullptr;  // plain reference; a child of the menu
    CustomCommand hoverCommand_;
};

}  // namespace engine
