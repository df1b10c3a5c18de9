// Raw mouse activity in design units from the bottom-left; the view sends it, nothing listens.
#pragma once

#include "engine/base/Event.h"

namespace engine {

// Carries one raw mouse action as a plain value. The kind is fixed at construction, while the
// button, cursor and scroll amounts are filled in afterwards through setters that check nothing.
class EventMouse : public Event {
public:
    enum class Kind { Down = 1, Up = 2, Move = 3, Scroll = 4 };

    explicit EventMouse(Kind kind) : Event(Type::Mouse), kind_(kind) {}

    Kind kind() const { return kind_; }

    int button() const { return button_; }
    void setButton(int button) { button_ = button; }

    float cursorX() const { return cursorX_; }
    float cursorY() const { return cursorY_; }
    void setCursor(float x, float y) {
        cursorX_ = x;
        cursorY_ = y;
    }

    float scrollX() const { return scrollX_; }
    float scrollY() const { return scrollY_; }
    void setScroll(float x, float y) {
        scrollX_ = x;
        scrollY_ = y;
    }

private:
    Kind kind_;
    // Stays -1 until setButton is called, which tells "no button given" from button 0.
    int button_ = -1;
    float cursorX_ = 0;
    float cursorY_ = 0;
    float scrollX_ = 0;
    float scrollY_ = 0;
};

}  // namespace engine
