// Process entry: run the game's application and return the run loop's result.
#include <cstdio>
#include <string>

#include "engine/platform/SystemPaths.h"
#include "engine/storage/FileUtils.h"
#include "game/app/AppDelegate.h"

int main() {
    engine::FileUtils* files = engine::FileUtils::instance();
    // Only the copy in its build folder may borrow the source tree's pictures; an installed copy
    // uses its own prefix's share/ folder and nothing else.
    if (engine::SystemPaths::isSameFolder(engine::SystemPaths::executableFolder(),
                                          TOBIRANDO_BUILD_DIR)) {
        files->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    }
    if (!files->resourcesFound()) {
        std::string searched;
        for (const std::string& folder : files->searchedFolders())
            searched += (searched.empty() ? "" : ", ") + folder;
        std::fprintf(stderr,
                     "Tobirando: cannot find the game's pictures (no images/ folder in %s)\n",
                     searched.c_str());
        return 1;
    }
    AppDelegate application;
    return application.runLoop();
}
