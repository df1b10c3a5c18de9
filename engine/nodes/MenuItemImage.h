// A picture menu button loaded from image files.
#pragma once

#include <string>

#include "engine/nodes/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    // An empty path, or a file that fails to load, gives no picture for that state.
    static MenuItemImage* create(const std::string& normalPath, const std::string& pressedPath,
                                 Callback callback = {});
    static MenuItemImage* create(const std::string& normalPath, const std::string& pressedPath,
                                 const std::string& disabledPath, Callback callback = {});

protected:
    MenuItemImage();
    bool initialiseWithFiles(const std::string& normalPath, const std::string& pressedPath,
                             const std::string& disabledPath, Callback callback);
};

}  // namespace engine
