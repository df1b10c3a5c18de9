// Process entry: run the game's application and return the run loop's result.
#include "engine/storage/FileUtils.h"
#include "game/shell/AppDelegate.h"

int main() {
    // Started from a folder without the pictures, the game still finds the ones of its build.
    engine::FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    AppDelegate application;
    return application.runLoop();
}
