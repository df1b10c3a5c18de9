// Application: language from the environment, frame interval, and run-loop pacing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/ManualClock.h"
#include "tests/harness/TestHarness.h"

namespace {

using engine::Application;

// Sets the locale variables for one case and restores them afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? value : "");
            hadValue_.push_back(value != nullptr);
        }
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i)
            set(kNames[i], hadValue_[i] ? saved_[i].c_str() : nullptr);
    }

private:
    static void set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::string> saved_;
    std::vector<bool> hadValue_;
};

// An application whose launch the test controls.
class TestApplication : public Application {
public:
    std::function<bool()> launch;
    bool onLaunched() override { return launch ? launch() : false; }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
};

TEST(Locale, LanguageComesFromLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        int language;
        const char* code;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", engine::kLanguageJapanese, "ja"},
        {nullptr, nullptr, "ja", 9, "ja"},
        {"en_US.UTF-8", nullptr, "ja_JP.UTF-8", engine::kLanguageEnglish, "en"},
        {nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", engine::kLanguageJapanese, "ja"},
        {"", "", "fr_FR", engine::kLanguageFrench, "fr"},  // empty counts as unset
        {nullptr, nullptr, nullptr, engine::kLanguageEnglish, "en"},
        {"C", nullptr, "ja_JP.UTF-8", engine::kLanguageEnglish, "en"},
        {"POSIX", nullptr, nullptr, engine::kLanguageEnglish, "en"},
        {"C.UTF-8", nullptr, nullptr, engine::kLanguageEnglish, "en"},
        {nullptr, nullptr, "nb_NO.UTF-8", engine::kLanguageNorwegian, "nb"},
        {nullptr, nullptr, "sv_SE.UTF-8", engine::kLanguageEnglish, "sv"},
        {nullptr, nullptr, "pt_BR@euro", engine::kLanguagePortuguese, "pt"},
    };
    TestApplication application;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") +
                     " " + (c.lang ? c.lang : "-"));
        LocaleEnvironment environment(c.all, c.messages, c.lang);
        EXPECT_EQ(application.localeLanguage(), c.language);
        EXPECT_EQ(application.localeLanguageCode(), c.code);
    }
}

TEST(Application, RegistersItselfAndConvertsTheFrameIntervalByTruncation) {
    EXPECT_EQ(Application::instance(), nullptr);
    {
        TestApplication application;
        EXPECT_EQ(Application::instance(), &application);
        application.setFrameInterval(1.0 / 15.0);
        EXPECT_EQ(application.frameIntervalTicks(), 66666666);
        EXPECT_EQ(application.platformId(), 0);
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

TEST(RunLoop, FailedLaunchEndsAtOnceWithAFailureResult) {
    TestApplication application;
    application.launch = [] { return false; };
    EXPECT_EQ(application.runLoop(), 1);
}

// Counts frames with the times they started, and after a few ends the program, either as the
// game does (the director is asked to end) or as the user does (the window's close button).
class CountingScene : public engine::Scene {
public:
    static CountingScene* create(int framesToRun, bool closeWindow) {
        auto* scene = engine::initialisedOrNothing(new CountingScene());
        scene->framesToRun_ = framesToRun;
        scene->closeWindow_ = closeWindow;
        scene->scheduleFrameUpdate();
        return scene;
    }
    ~CountingScene() override { destroyed = true; }
    void update(float) override {
        starts.push_back(engine::Clock::instance()->now());
        if (static_cast<int>(starts.size()) != framesToRun_) return;
        if (closeWindow_) {
            engine::Director::instance()->view()->requestClose();
        } else {
            engine::Director::instance()->requestEnd();
        }
    }
    void cleanUp() override {
        cleanedUp = true;
        Scene::cleanUp();
    }
    static std::vector<std::int64_t> starts;
    static bool cleanedUp;
    static bool destroyed;

private:
    int framesToRun_ = 0;
    bool closeWindow_ = false;
};
std::vector<std::int64_t> CountingScene::starts;
bool CountingScene::cleanedUp = false;
bool CountingScene::destroyed = false;

// Runs a test application whose first scene ends the run after five frames.
int runFiveFrames(bool closeWindow) {
    engine::ManualClock clock;
    engine::Clock::install(&clock);
    CountingScene::starts.clear();
    CountingScene::cleanedUp = CountingScene::destroyed = false;
    int result = -1;
    {
        TestApplication application;
        application.launch = [closeWindow] {
            engine::GLView* view = harness::TestHarness::openWindow(400, 640);
            if (!view) return false;
            engine::Director* director = engine::Director::instance();
            director->setView(view);
            view->setDesignArea(800, 1280, engine::FitPolicy::Fit);
            director->setFrameInterval(1.0 / 15.0);
            director->startWithScene(CountingScene::create(5, closeWindow));
            return true;
        };
        result = application.runLoop();
    }
    engine::Clock::install(nullptr);
    return result;
}

TEST(RunLoop, FramesStartOnceStrictlyMoreThanOneIntervalHasPassedAndEndReturnsZero) {
    if (!harness::TestHarness::displayExpected()) GTEST_SKIP() << "no display";
    EXPECT_EQ(runFiveFrames(false), 0);
    EXPECT_EQ(engine::Director::existingInstance(), nullptr);
    EXPECT_EQ(engine::GLView::instance(), nullptr);  // the view went with the director
    ASSERT_EQ(CountingScene::starts.size(), 5u);
    for (std::size_t i = 1; i < CountingScene::starts.size(); ++i) {
        EXPECT_EQ(CountingScene::starts[i] - CountingScene::starts[i - 1], 66666667) << i;
    }
}

TEST(RunLoop, ClosingTheWindowEndsTheDirectorAndTheRunCleanly) {
    if (!harness::TestHarness::displayExpected()) GTEST_SKIP() << "no display";
    EXPECT_EQ(runFiveFrames(true), 0);
    EXPECT_EQ(CountingScene::starts.size(), 5u);  // no frame after the close
    EXPECT_TRUE(CountingScene::cleanedUp);
    EXPECT_TRUE(CountingScene::destroyed);
    EXPECT_EQ(engine::Director::existingInstance(), nullptr);
    EXPECT_EQ(engine::GLView::instance(), nullptr);
}

// Feeds a pad the window system does not have on the first frame and looks on the second.
class PadScene : public engine::Scene {
public:
    static PadScene* create() {
        auto* scene = engine::initialisedOrNothing(new PadScene());
        scene->keys = engine::Layer::create();
        scene->attachChild(scene->keys);
        auto* listener = engine::EventListenerKeyboard::create();
        listener->whenKeyUp = [](engine::KeyCode code, engine::Event*) {
            released.push_back(code);
        };
        scene->keys->eventDispatcher()->addListenerForNode(listener, scene->keys);
        scene->scheduleFrameUpdate();
        return scene;
    }
    void update(float) override {
        engine::GamepadReader& pads = engine::Director::instance()->view()->gamepads();
        if (++frames == 1) {
            engine::GamepadState a;
            a.buttons[engine::GamepadState::A] = true;
            pads.feed(engine::GamepadReader::kMaxPads - 1, a);
            stillConnected = pads.connectedCount();
        } else {
            connectedLater = pads.connectedCount();
            engine::Director::instance()->requestEnd();
        }
    }
    engine::Layer* keys = nullptr;
    int frames = 0;
    static int stillConnected;
    static int connectedLater;
    static std::vector<engine::KeyCode> released;
};
int PadScene::stillConnected = -1;
int PadScene::connectedLater = -1;
std::vector<engine::KeyCode> PadScene::released;

TEST(RunLoop, ReadsTheGamepadsAfterEachFramesEventsAndLetsGoOfAPadThatWent) {
    if (!harness::TestHarness::displayExpected()) GTEST_SKIP() << "no display";
    engine::ManualClock clock;
    engine::Clock::install(&clock);
    PadScene::released.clear();
    {
        TestApplication application;
        application.launch = [] {
            engine::GLView* view = harness::TestHarness::openWindow(400, 640);
            if (!view) return false;
            engine::Director* director = engine::Director::instance();
            director->setView(view);
            view->setDesignArea(800, 1280, engine::FitPolicy::Fit);
            director->setFrameInterval(1.0 / 15.0);
            director->startWithScene(PadScene::create());
            return true;
        };
        EXPECT_EQ(application.runLoop(), 0);
    }
    engine::Clock::install(nullptr);
    EXPECT_EQ(PadScene::stillConnected, 1);
    // The loop read the pads after the first frame: the window system has no such pad, so it
    // went, and the button it held came up.
    EXPECT_EQ(PadScene::connectedLater, 0);
    EXPECT_EQ(PadScene::released, (std::vector<engine::KeyCode>{engine::KeyCode::Enter}));
}

}  // namespace
