// A switch of two or more menu items; each trigger shows the next one.
#include "engine/nodes/MenuItemToggle.h"

namespace engine {

// Holds a retained list of items, of which only the chosen one is attached as a child. A trigger
// steps the index, swaps the child through setChoice and then fires the toggle's own callback, not
// that of the choice. Highlighting goes on to the chosen item, the usable state to all of them.
MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
    MenuItemToggle* toggle = new MenuItemToggle();
    if (!toggle->initialiseWithItems(std::move(callback), items)) {
        delete toggle;
        return nullptr;
    }
    toggle->autorelease();
    return toggle;
}

MenuItemToggle::MenuItemToggle() = default;

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : choices_) {
        // Choices that were swapped out were detached without clean-up, so it is done here before
        // the reference is given up.
        item->cleanUp();
        item->release();
    }
}

bool MenuItemToggle::initialiseWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    if (!initialiseWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) {
        if (!item) break;
        // Keeps a choice alive while it is not a child.
        item->retain();
        choices_.push_back(item);
    }
    // setChoice ignores the current index, so it must differ from 0 for the first choice to be
    // attached.
    choice_ = kNoChoice;
    setChoice(0);
    return true;
}

MenuItem* MenuItemToggle::chosenItem() const {
    return choice_ < choices_.size() ? choices_[choice_] : nullptr;
}

void MenuItemToggle::setChoice(std::uint32_t index) {
    if (index == choice_ || choices_.empty() || index >= choices_.size()) return;
    choice_ = index;
    // Without clean-up: the choice on show only steps aside and keeps its actions and callback.
    if (Node* shown = childByTag(kChoiceTag)) detachChild(shown, false);
    MenuItem* item = choices_[index];
    attachChild(item, 0, kChoiceTag);
    const Size size = item->contentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::trigger() {
    if (usable_ && !choices_.empty()) {
        // Wraps round: with three choices, 2 goes to (2 + 1) % 3 = 0. A single choice stays at 0,
        // and the callback still fires.
        setChoice(static_cast<std::uint32_t>((choice_ + 1) % choices_.size()));
    }
    MenuItem::trigger();
}

void MenuItemToggle::highlight() {
    MenuItem::highlight();
    if (MenuItem* item = chosenItem()) item->highlight();
}

void MenuItemToggle::unhighlight() {
    MenuItem::unhighlight();
    if (MenuItem* item = chosenItem()) item->unhighlight();
}

void MenuItemToggle::setUsable(bool usable) {
    if (usable == usable_) return;
    MenuItem::setUsable(usable);
    // Hidden choices are told as well, so they match when their turn comes.
    for (MenuItem* item : choices_)
        item->setUsable(usable);
}

}  // namespace engine
