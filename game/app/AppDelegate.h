// The game's application delegate: opens the window, fixes the design area and frame rate,
// and runs the first scene.
#pragma once

#include "engine/platform/Application.h"

class WindowPlacementStore;

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool onLaunched() override;
    // Stops and restarts the director's frame loop; nothing on this desktop calls them.
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    // Opens the pack's level a link to the page named (Navigation::requestedPlace), over the
    // title; nothing for no link.
    void openLinkedPlace();

    // Keeps where the player leaves the window; only when start-up opened it (retained).
    WindowPlacementStore* placementStore_ = nullptr;
};
