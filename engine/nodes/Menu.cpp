// A layer of menu items with one touch listener that presses, tracks and fires them.
#include "engine/nodes/Menu.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/EventCustom.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Touch.h"
#include "engine/nodes/MenuItem.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"

namespace engine {

// The menu joins the autorelease pool only once set up. When setup fails it is deleted directly
// and the caller gets null.
Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initialiseWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu::Menu() = default;

bool Menu::initialiseWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::initialise()) return false;
    usable_ = true;

    const Size window = Director::instance()->windowSize();
    setAnchorIgnoredForPosition(true);
    setAnchor(Vec2(0.5f, 0.5f));
    setContentSize(window);
    setPosition(window.width / 2, window.height / 2);

    int z = 0;
    for (MenuItem* item : items) {
        // The first null ends the list, so items after it are not attached.
        if (!item) break;
        // Rising order puts later items in front, which is why itemAtPoint walks the children
        // backwards.
        attachChild(item, z++);
    }

    pressedItem_ = nullptr;
    trackingState_ = TrackingState::Idle;
    setCascadeColor(true);
    setCascadeOpacity(true);

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (!listener) return false;
    listener->setSwallows(true);
    // The handlers capture this as a plain pointer, so they must not run after the menu is gone;
    // both listeners are registered against this node.
    listener->whenBegan = [this](Touch* t, Event* e) { return touchBegin(t, e); };
    listener->whenMoved = [this](Touch* t, Event* e) { touchMove(t, e); };
    listener->whenEnded = [this](Touch* t, Event* e) { touchEnd(t, e); };
    listener->whenCancelled = [this](Touch* t, Event* e) { touchCancel(t, e); };
    eventDispatcher()->addListenerForNode(listener, this);

    EventListenerCustom* pointer =
        EventListenerCustom::create(EventDispatcher::kPointerEvent, [this](EventCustom* event) {
            auto* over = static_cast<EventDispatcher::PointerOver*>(event->userData());
            if (over) pointerMoved(*over);
        });
    if (!pointer) return false;
    eventDispatcher()->addListenerForNode(pointer, this);
    return true;
}

bool Menu::isShown() const {
    if (!visible_ || !usable_) return false;
    // One hidden ancestor is enough to hide the menu, even though its own visible flag stays set.
    for (Node* p = parent_; p; p = p->parent()) {
        if (!p->isVisible()) return false;
    }
    return true;
}

void Menu::pointerMoved(EventDispatcher::PointerOver& over) {
    // A menu further back does not light up under the one that takes the pointer.
    MenuItem* item = isShown() && !over.overButton ? itemAtPoint(over.location) : nullptr;
    // The flag travels with the event from menu to menu: once one has claimed the pointer, the
    // next ones find no item and drop their own hover.
    if (item) over.overButton = true;
    if (item == hoveredItem_) return;
    hoveredItem_ = item;
    markChanged();
}

void Menu::drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    // The item may have been hidden since the pointer last moved, so visibility is tested again at
    // drawing time.
    if (!hoveredItem_ || !hoveredItem_->isVisible()) return;
    // A pale plate behind the item: the same for text and pictures, and beside a pressed
    // item's own look rather than instead of it.
    const Size size = hoveredItem_->contentSize();
    // Two opposite corners go from item space through world space into the menu's own space, so
    // the item's position and scale are included.
    const Vec2 a = worldToLocal(hoveredItem_->localToWorld(Vec2(0, 0)));
    const Vec2 b = worldToLocal(hoveredItem_->localToWorld(Vec2(size.width, size.height)));
    const float margin = kHoverMargin;
    // A negative scale can swap the corners, hence min and max. Corners (0, 0) and (100, 40) give
    // a plate from (-6, -6) to (106, 46).
    const Vec2 from(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin);
    const Vec2 to(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
    hoverCommand_.prepare(globalOrder(), transform);
    // The corners are captured by value, so the function does not depend on locals of this call.
    hoverCommand_.drawFunc = [from, to] { Primitives::fillRect(from, to, kHoverColour); };
    renderer->submit(&hoverCommand_);
}

std::string Menu::describe() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "<Menu | Tag = %d>", tag_);
    return buffer;
}

MenuItem* Menu::itemAtPoint(const Vec2& worldPoint) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isUsable()) continue;
        // An item without size (say, its picture failed to load) is not there to be pressed,
        // even right on its origin.
        const Size& size = item->contentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        const Vec2 local = item->worldToLocal(worldPoint);
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
            return item;
        }
    }
    return nullptr;
}

MenuItem* Menu::itemAt(Touch* touch) {
    return itemAtPoint(touch->location());
}

bool Menu::touchBegin(Touch* touch, Event*) {
    // While one touch is tracked a second finger is refused, so a single pressed item is enough
    // state. Returning false leaves the touch unclaimed.
    if (trackingState_ == TrackingState::Tracking || !visible_ || !usable_) return false;
    for (Node* p = parent_; p; p = p->parent()) {
        if (!p->isVisible()) return false;
    }
    pressedItem_ = itemAt(touch);
    if (!pressedItem_) return false;
    trackingState_ = TrackingState::Tracking;
    pressedItem_->highlight();
    return true;
}

void Menu::touchMove(Touch* touch, Event*) {
    MenuItem* item = itemAt(touch);
    // Sliding within the same item changes nothing. Sliding onto another moves the highlight and
    // the press there; sliding off all items leaves null, so lifting then fires nothing.
    if (item == pressedItem_) return;
    if (pressedItem_) pressedItem_->unhighlight();
    pressedItem_ = item;
    if (pressedItem_) pressedItem_->highlight();
}

void Menu::touchEnd(Touch*, Event*) {
    // The callback may remove the menu or replace the scene; stay alive until this returns.
    retain();
    // The local pointer and the extra retain keep the item usable even if its callback detaches
    // it, which clears pressedItem_. The highlight goes first, so the callback sees the item at
    // rest.
    if (MenuItem* item = pressedItem_) {
        item->retain();
        item->unhighlight();
        item->trigger();
        item->release();
    }
    // Set only after the callback, so a touchBegin arriving while it runs is still refused unless
    // the menu has left the scene meanwhile.
    trackingState_ = TrackingState::Idle;
    release();
}

void Menu::touchCancel(Touch*, Event*) {
    retain();
    // A cancelled touch takes the highlight away without triggering the item.
    if (pressedItem_) pressedItem_->unhighlight();
    trackingState_ = TrackingState::Idle;
    release();
}

void Menu::stopTracking() {
    if (trackingState_ != TrackingState::Tracking) return;
    if (pressedItem_) pressedItem_->unhighlight();
    pressedItem_ = nullptr;
    trackingState_ = TrackingState::Idle;
}

void Menu::exit() {
    // A menu leaving in mid-touch would otherwise stay in Tracking and refuse each touch after it
    // comes back.
    stopTracking();
    Layer::exit();
}

void Menu::detachChild(Node* child, bool cleanUp) {
    // Both item pointers are unretained, so they are cleared before the base class lets go of the
    // child. Tracking goes on with no pressed item, and touchEnd copes with that.
    if (child && child == pressedItem_) pressedItem_ = nullptr;
    if (child && child == hoveredItem_) hoveredItem_ = nullptr;
    Layer::detachChild(child, cleanUp);
}

void Menu::detachAllChildren(bool cleanUp) {
    pressedItem_ = nullptr;
    hoveredItem_ = nullptr;
    Layer::detachAllChildren(cleanUp);
}

void Menu::stackVertically(float gap) {
    // Starting at minus one gap cancels the extra gap the loop adds, leaving gaps only between
    // children. Heights 40 and 20 with gap 5 total 65.
    float total = -gap;
    for (Node* child : children_)
        total += child->contentSize().height * child->scaleY() + gap;
    float y = total / 2;
    for (Node* child : children_) {
        const float height = child->contentSize().height * child->scaleY();
        // Positions are the middles of the rows: in that example y starts at 32.5, the first child
        // sits at 12.5 and the second at -22.5. This centres children whose anchor is in their
        // middle.
        child->setPosition(0.0f, y - height / 2);
        y -= height + gap;
    }
}

}  // namespace engine
