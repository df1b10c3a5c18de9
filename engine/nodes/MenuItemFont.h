// A text menu button that builds its own system-font label from process-wide font defaults.
#pragma once

#include <string>

#include "engine/nodes/MenuItemLabel.h"

namespace engine {

class MenuItemFont : public MenuItemLabel {
public:
    // Uses the default font name and size current at creation.
    static MenuItemFont* create(const std::string& text, Callback callback = {});

    // Change the defaults for items created afterwards.
    static void setDefaultFontSize(int size);
    static int defaultFontSize();
    static void setDefaultFontName(const std::string& name);
    static const std::string& defaultFontName();

    int fontSize() const { return itemFontSize_; }
    const std::string& fontName() const { return itemFontName_; }

protected:
    MenuItemFont();
    bool initialiseWithText(const std::string& text, Callback callback);

    int itemFontSize_ = 0;
    std::string itemFontName_;
};

}  // namespace engine
