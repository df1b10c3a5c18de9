// The window's place kept between runs: what is read back, what is fitted, and when it is written.
#include "game/shell/WindowPlacementStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/shell/SettingsKeys.h"
#include "tests/harness/HeadlessSession.h"
#include "tests/harness/SettingsFolderTest.h"

namespace {

using engine::Rect;
using engine::UserDefault;
using engine::WindowPlacement;

class WindowPlacementStoreTest : public harness::SettingsFolderTest {
protected:
    static int stored(const char* key) { return store()->readInt(key, -12345); }
};

const std::vector<engine::MonitorArea> kScreen = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1.0f},
};

TEST_F(WindowPlacementStoreTest, WhatIsStoredComesBackAndWhatIsUnusableIsNotUsed) {
    EXPECT_FALSE(WindowPlacementStore::load()) << "a first run";
    const WindowPlacement left{{120, 80, 500, 800}, true, true};
    WindowPlacementStore::save(left);
    const std::optional<WindowPlacement> back = WindowPlacementStore::load();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, left);

    struct Case {
        const char* what;
        const char* key;
        const char* value;
        bool usable;
    };
    const Case cases[] = {
        {"no width", SettingsKeys::kWindowWidth, "0", false},
        {"a negative height", SettingsKeys::kWindowHeight, "-640", false},
        {"a height that is no number", SettingsKeys::kWindowHeight, "tall", false},
        {"a position off every screen: fitted later", SettingsKeys::kWindowX, "-90000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacementStore::save(left);
        store()->writeString(c.key, c.value);
        EXPECT_EQ(WindowPlacementStore::load().has_value(), c.usable);
    }
    // Without a position the window system places it.
    WindowPlacementStore::save(left);
    store()->writeString(SettingsKeys::kWindowY, "");
    ASSERT_TRUE(WindowPlacementStore::load());
    EXPECT_FALSE(WindowPlacementStore::load()->positioned);
}

TEST_F(WindowPlacementStoreTest, TheWindowOpensWhereItWasLeftOrAtTheFirstRunSize) {
    // A first run: 80 % of the screen's height at the design area's shape, in the middle.
    EXPECT_EQ(WindowPlacementStore::choose(kScreen).frame, Rect(690, 108, 540, 864));
    WindowPlacementStore::save(WindowPlacement{{1700, 500, 500, 800}, true, false});
    // Moved back onto the screen.
    EXPECT_EQ(WindowPlacementStore::choose(kScreen).frame, Rect(1420, 280, 500, 800));
    // Never below the least usable size.
    WindowPlacementStore::save(WindowPlacement{{10, 10, 100, 150}, true, false});
    EXPECT_EQ(WindowPlacementStore::choose(kScreen).frame, Rect(10, 10, 300, 480));
}

// A size from a hand edit or another program must be fitted before anything is sized from it
// (the fonts warmed for the window, the window), and the stored value corrected, so that no
// later start reads it again.
TEST_F(WindowPlacementStoreTest, HostileStoredSizesAreHeldOnReadingAndStoredAsFitted) {
    struct Case {
        const char* what;
        int x, y, width, height;
        Rect held;    // what load() gives
        Rect opened;  // what choose() gives on the 1920 x 1080 screen
    };
    constexpr int kMost = WindowPlacementStore::kLargestSide;
    const Case cases[] = {
        {"40000 x 64000", 0, 0, 40000, 64000, Rect(0, 0, kMost, kMost), Rect(0, 0, 1920, 1080)},
        {"INT_MAX everywhere", INT_MAX, INT_MAX, INT_MAX, INT_MAX, Rect(kMost, kMost, kMost, kMost),
         Rect(0, 0, 1920, 1080)},
        {"far off to the left", INT_MIN + 1, 10, 500, 800, Rect(-kMost, 10, 500, 800),
         Rect(710, 140, 500, 800)},
        {"already fitting", 100, 50, 500, 800, Rect(100, 50, 500, 800), Rect(100, 50, 500, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store()->writeInt(SettingsKeys::kWindowX, c.x);
        store()->writeInt(SettingsKeys::kWindowY, c.y);
        store()->writeInt(SettingsKeys::kWindowWidth, c.width);
        store()->writeInt(SettingsKeys::kWindowHeight, c.height);
        store()->writeInt(SettingsKeys::kFullScreen, 0);
        const std::optional<WindowPlacement> held = WindowPlacementStore::load();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->frame, c.held);
        EXPECT_EQ(stored(SettingsKeys::kWindowWidth), static_cast<int>(c.held.size.width));
        EXPECT_EQ(stored(SettingsKeys::kWindowX), static_cast<int>(c.held.origin.x));

        const WindowPlacement opened = WindowPlacementStore::choose(kScreen);
        EXPECT_EQ(opened.frame, c.opened);
        EXPECT_EQ(stored(SettingsKeys::kWindowX), static_cast<int>(c.opened.origin.x));
        EXPECT_EQ(stored(SettingsKeys::kWindowY), static_cast<int>(c.opened.origin.y));
        EXPECT_EQ(stored(SettingsKeys::kWindowWidth), static_cast<int>(c.opened.size.width));
        EXPECT_EQ(stored(SettingsKeys::kWindowHeight), static_cast<int>(c.opened.size.height));
        // The fonts are warmed for the window that opens, never for the stored size.
        EXPECT_FLOAT_EQ(WindowPlacementStore::pixelsPerUnit(opened, kScreen),
                        std::min(c.opened.size.width / 800, c.opened.size.height / 1280));
    }
}

TEST_F(WindowPlacementStoreTest, FontsAreWarmedForTheWindowOrTheMonitorItFills) {
    const std::vector<engine::MonitorArea> two = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0f},
        {{1920, 0, 2560, 1600}, {1920, 0, 2560, 1600}, 1.0f},
    };
    struct Case {
        const char* what;
        WindowPlacement placement;
        float pixelsPerUnit;
    };
    const Case cases[] = {
        {"windowed", {{100, 100, 400, 640}, true, false}, 0.5f},
        {"full screen on the first", {{100, 100, 400, 640}, true, true}, 1080.0f / 1280},
        {"full screen on the second", {{2000, 100, 400, 640}, true, true}, 1600.0f / 1280},
        {"no size", {{0, 0, 0, 0}, false, false}, 0.0f},
        {"a frame no monitor bounds", {{0, 0, 1e9f, 1e9f}, true, false}, 16384.0f / 1280},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WindowPlacementStore::pixelsPerUnit(c.placement, two), c.pixelsPerUnit)
            << c.what;
    }
}

// A window dragged reports one placement after another: only the one it settles at is written,
// half a second after the last; full screen is written at once.
TEST_F(WindowPlacementStoreTest, APlacementIsWrittenOnceItHasSettled) {
    harness::HeadlessSession session;
    session.runScene(engine::Scene::create());
    WindowPlacementStore* keeper = WindowPlacementStore::create();
    keeper->retain();
    for (int x = 100; x <= 300; x += 50) {
        keeper->placementChanged(
            WindowPlacement{{static_cast<float>(x), 60, 500, 800}, true, false});
        session.step(0.1);
    }
    EXPECT_EQ(stored(SettingsKeys::kWindowX), -12345) << "written while still moving";
    session.steps(3, 0.2);
    EXPECT_EQ(stored(SettingsKeys::kWindowX), 300);
    EXPECT_EQ(stored(SettingsKeys::kWindowWidth), 500);
    EXPECT_FALSE(keeper->pending());

    keeper->placementChanged(WindowPlacement{{300, 60, 500, 800}, true, true});
    EXPECT_EQ(stored(SettingsKeys::kFullScreen), 1) << "full screen waits for nothing";

    // What has not settled when the game ends is written then.
    keeper->placementChanged(WindowPlacement{{300, 60, 640, 900}, true, true});
    EXPECT_TRUE(keeper->pending());
    keeper->flush();
    EXPECT_EQ(stored(SettingsKeys::kWindowWidth), 640);
    keeper->release();
}

}  // namespace
