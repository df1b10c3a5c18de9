// A text menu button that builds its own system-font label from process-wide font defaults.
#include "engine/nodes/MenuItemFont.h"

#include "engine/nodes/Label.h"

namespace engine {

namespace {
// Builds a text button in one step. The two process-wide defaults are copied into the new item, a
// system-font label is made from those copies, and the label base class takes it as the item's
// content. Since the copies are made at creation, a later change of the defaults leaves existing
// items alone.
int gDefaultFontSize = 32;
std::string& defaultName() {
    // Built on first use, so static initialisers in other source files can already read or set the
    // name.
    static std::string name = "Marker Felt";
    return name;
}
}  // namespace

void MenuItemFont::setDefaultFontSize(int size) {
    gDefaultFontSize = size;
}

int MenuItemFont::defaultFontSize() {
    return gDefaultFontSize;
}

void MenuItemFont::setDefaultFontName(const std::string& name) {
    defaultName() = name;
}

const std::string& MenuItemFont::defaultFontName() {
    return defaultName();
}

MenuItemFont* MenuItemFont::create(const std::string& text, Callback callback) {
    MenuItemFont* item = new MenuItemFont();
    if (!item->initialiseWithText(text, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemFont::MenuItemFont() = default;

bool MenuItemFont::initialiseWithText(const std::string& text, Callback callback) {
    itemFontName_ = defaultName();
    itemFontSize_ = gDefaultFontSize;
    Label* label =
        Label::createWithSystemFont(text, itemFontName_, static_cast<float>(itemFontSize_), Size(),
                                    TextHAlignment::Left, TextVAlignment::Top);
    // A null label makes this return false, and create then gives null.
    return initialiseWithLabel(label, std::move(callback));
}

}  // namespace engine
