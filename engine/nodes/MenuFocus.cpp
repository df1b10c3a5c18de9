// The keyboard focus over menu items: moved by the arrows and Tab, pressed by Enter or Space.
#include "engine/nodes/MenuFocus.h"

#include <algorithm>

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/nodes/MenuItem.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"

namespace engine {

// A warm yellow that stands out on the black screens, the grey dialog and the dark overlay.
const Color4F MenuFocus::kFrameColour(1.0f, 0.8f, 0.1f, 1.0f);

// Returns null when initialisation fails; the object is then deleted directly, as it has not been
// autoreleased yet. The index first counts entries of items as passed, nulls included.
MenuFocus* MenuFocus::create(const std::vector<MenuItem*>& items, std::size_t first) {
    MenuFocus* focus = new MenuFocus();
    if (!focus->initialiseWithItems(items, first)) {
        delete focus;
        return nullptr;
    }
    focus->autorelease();
    return focus;
}

bool MenuFocus::initialiseWithItems(const std::vector<MenuItem*>& items, std::size_t first) {
    if (!Node::initialise()) return false;
    // Looked up before nulls are dropped, so the index keeps its meaning: for {A, null, B} and
    // first 2 the focus is B, stored at index 1. An index past the end gives null, and the focus
    // stays on the first item.
    MenuItem* firstItem = first < items.size() ? items[first] : nullptr;
    for (MenuItem* item : items) {
        if (item) items_.push_back(item);
    }
    focused_ = 0;
    focus(firstItem);

    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    listener->whenKeyDown = [this](KeyCode key, Event* event) {
        auto* stroke = static_cast<EventKeyboard*>(event);
        // Only a key that handleKey reports as used stops the event.
        if (handleKey(key, stroke->modifiers(), stroke->isRepeat())) event->stop();
    };
    eventDispatcher()->addListenerForNode(listener, this);
    return true;
}

// With no items focused_ is still 0, so the range check is what turns an empty list into null.
MenuItem* MenuFocus::focusedItem() const {
    return focused_ < items_.size() ? items_[focused_] : nullptr;
}

// Null or an item outside the list leaves the focus where it was. Whether the item can take the
// focus is not checked here; drawSelf and handleKey ask canFocus when they need to know.
void MenuFocus::focus(MenuItem* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    focused_ = static_cast<std::size_t>(found - items_.begin());
    if (shown_) markChanged();
}

bool MenuFocus::canFocus(MenuItem* item) {
    if (!item || !item->isRunning() || !item->isUsable()) return false;
    // The walk starts at the item itself, so its own visibility counts along with that of its
    // ancestors.
    for (Node* node = item; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void MenuFocus::move(int step) {
    const int count = static_cast<int>(items_.size());
    for (int tried = 1; tried <= count; ++tried) {
        // Adding count before the second remainder wraps negative steps: from index 0 of 3 with
        // step -1, the first remainder is -1 and the result 2. The last try is the current item
        // again; if that fails too, the focus stays put.
        const int next = ((static_cast<int>(focused_) + step * tried) % count + count) % count;
        if (canFocus(items_[static_cast<std::size_t>(next)])) {
            focused_ = static_cast<std::size_t>(next);
            markChanged();
            return;
        }
    }
}

void MenuFocus::show() {
    if (shown_) return;
    shown_ = true;
    markChanged();
}

bool MenuFocus::handleKey(KeyCode key, int modifiers, bool repeat) {
    // With Ctrl, Alt or Super held a key is the desktop's (Alt+Enter is not a press).
    if (items_.empty() || (modifiers & (kModifierCtrl | kModifierAlt | kModifierSuper))) {
        return false;
    }
    switch (key) {
        case KeyCode::UpArrow:
        case KeyCode::LeftArrow:
            show();
            move(-1);
            return true;
        case KeyCode::DownArrow:
        case KeyCode::RightArrow:
            show();
            move(1);
            return true;
        case KeyCode::Tab:
            show();
            move((modifiers & kModifierShift) ? -1 : 1);
            return true;
        case KeyCode::Enter:
        case KeyCode::Space: {
            // A held key counts as used but does not trigger the item again.
            if (repeat) return true;
            show();
            MenuItem* item = focusedItem();
            // The key is used up even when the focused item cannot be pressed at the moment.
            if (!canFocus(item)) return true;
            // The item's callback may remove its menu, this focus with it, or change the scene.
            retain();
            item->retain();
            item->trigger();
            item->release();
            release();
            return true;
        }
        default:
            return false;
    }
}

void MenuFocus::drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    MenuItem* item = focusedItem();
    if (!shown_ || !canFocus(item)) return;
    // The item's box as it stands now (scaled, zoomed), in this node's space.
    const Size size = item->contentSize();
    const Vec2 corners[] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height),
                            Vec2(size.width, size.height)};
    // Each corner goes through world space, and the extremes of all four give an upright box even
    // if the item is rotated.
    Vec2 low = worldToLocal(item->localToWorld(corners[0]));
    Vec2 high = low;
    for (const Vec2& corner : corners) {
        const Vec2 p = worldToLocal(item->localToWorld(corner));
        low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    low = low - Vec2(kFrameMargin, kFrameMargin);
    high = high + Vec2(kFrameMargin, kFrameMargin);

    command_.prepare(globalOrder(), transform);
    // The corners are captured by value, so the drawing does not depend on these locals still
    // existing.
    command_.drawFunc = [low, high] {
        Primitives::fillFrame(low, high, kFrameThickness, kFrameColour);
    };
    renderer->submit(&command_);
}

}  // namespace engine
