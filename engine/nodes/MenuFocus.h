// The keyboard focus over menu items: moved by the arrows and Tab, pressed by Enter or Space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Node.h"
#include "engine/core/Color.h"
#include "engine/core/KeyCode.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {

class MenuItem;

// One item of a ring of menu items (of one menu or several) has the focus: Up, Left and
// Shift+Tab move it to the previous item, Down, Right and Tab to the next, round the ring, past
// items that are hidden or unusable; Enter and Space fire the focused item as a click would.
// The focus starts on the item the screen names, and is drawn as a frame around its item only
// once the player has used one of these keys, so a player who only uses the mouse sees the
// screen unchanged. Keys the focus uses stop there; all others, and every key with Ctrl, Alt or
// Super held, go on to the listeners behind.
//
// Add it to the screen above its menus: its keyboard listener then comes before the screen's
// own, and before those of the screens beneath an overlay. It keeps plain references to the
// items, which the menus hold; it must not outlive them (being the screen's child, it does not).
class MenuFocus : public Node {
public:
    // The frame: this far outside the item's box, this thick, in this colour.
    static constexpr float kFrameMargin = 8.0f;
    static constexpr float kFrameThickness = 6.0f;
    static const Color4F kFrameColour;

    // The ring in focus order, the focus on items[first]. Null entries are left out.
    static MenuFocus* create(const std::vector<MenuItem*>& items, std::size_t first = 0);

    // The keys of the ring, as the listener takes them; true when the key was used. Repeats of
    // the arrows and Tab move on; repeats of Enter and Space fire nothing.
    bool handleKey(KeyCode key, int modifiers, bool repeat);

    MenuItem* focusedItem() const;
    // Whether the frame shows: after the first key the focus used.
    bool isShown() const { return shown_; }

    void drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

protected:
    MenuFocus() = default;
    bool initialiseWithItems(const std::vector<MenuItem*>& items, std::size_t first);

private:
    // Moves the focus to `item` if it is in the ring.
    void focus(MenuItem* item);
    // Whether the item can take the focus: running, visible with all its ancestors, usable.
    static bool canFocus(MenuItem* item);
    // Moves by `step` (+1 or -1) to the next item that can take the focus, if any.
    void move(int step);
    void show();

    std::vector<MenuItem*> items_;  // plain references; children of menus
    std::size_t focused_ = 0;
    bool shown_ = false;
    CustomCommand command_;
};

}  // namespace engine
