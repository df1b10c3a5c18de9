// The game's application delegate: opens the window, fixes the design area and frame rate,
// and runs the first scene.
#pragma once

#include <string>

#include "engine/platform/Application.h"

class WindowPlacementStore;
struct PlaceLink;

class AppDelegate : public engine::Application {
public:
    // `startCode`: a board to start on (the page takes its address's '#' instead); `daily`:
    // start on the daily puzzle's screen.
    explicit AppDelegate(std::string startCode = "", bool daily = false);
    ~AppDelegate() override;

    bool onLaunched() override;
    // Stops and restarts the director's frame loop; nothing on this desktop calls them.
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    // Opens the pack's level a link to the page named, over the title.
    void openLinkedPlace(const PlaceLink& link);

    // Keeps where the player leaves the window; only when start-up opened it (retained).
    WindowPlacementStore* placementStore_ = nullptr;
    std::string startCode_;
    bool daily_ = false;
};
