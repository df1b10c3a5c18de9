// A switch of two or more menu items; each trigger shows the next one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nodes/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    // Child tag of the choice on show.
    static constexpr int kChoiceTag = 0x7A6E5001;
    static constexpr std::uint32_t kNoChoice = 4294967295u;

    // Choices in order, up to the first null entry; shows choice 0.
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
    template <typename... Items>
    static MenuItemToggle* create(Callback callback, MenuItem* first, Items... rest) {
        return create(std::move(callback), std::vector<MenuItem*>{first, rest...});
    }

    ~MenuItemToggle() override;

    // Moves to the next choice before firing, so the callback sees the new choice.
    void trigger() override;
    void highlight() override;
    void unhighlight() override;
    void setUsable(bool usable) override;

    void setChoice(std::uint32_t index);
    std::uint32_t choice() const { return choice_; }
    const std::vector<MenuItem*>& choices() const { return choices_; }
    MenuItem* chosenItem() const;

protected:
    MenuItemToggle();
    bool initialiseWithItems(Callback callback, const std::vector<MenuItem*>& items);

    std::uint32_t choice_ = kNoChoice;
    std::vector<MenuItem*> choices_;  // retained
};

}  // namespace engine
