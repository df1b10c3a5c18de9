// Application: language from the environment, frame interval, run-loop pacing, and waiting for
// input while nothing moves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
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
#include "engine/platform/LoopClient.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/PollSource.h"
#include "engine/platform/desktop/DesktopWindow.h"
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

// A loop client whose wishes a test scripts: it records when it was stepped, and its `due`
// says what it wants next.
class ScriptedClient : public engine::LoopClient {
public:
    ScriptedClient() { Application::setLoopClient(this); }
    ~ScriptedClient() override { Application::setLoopClient(nullptr); }

    void frameStep() override {
        steps.push_back(engine::Clock::instance()->now());
        if (onStep) onStep();
    }
    void afterEvents() override {
        if (onAfterEvents) onAfterEvents();
    }
    void endNow() override {}
    unsigned int framesDrawn() const override { return static_cast<unsigned int>(steps.size()); }
    void setDrawsEveryFrame(bool) override {}
    std::int64_t nextStepDue() const override { return due ? due() : kNever; }

    std::vector<std::int64_t> steps;
    std::function<std::int64_t()> due;
    std::function<void()> onStep;
    std::function<void()> onAfterEvents;
};

// A poll source that asks to be polled every `interval` seconds and records when it was.
class CountingSource : public engine::PollSource {
public:
    CountingSource() { Application::addPollSource(this); }
    ~CountingSource() override { Application::removePollSource(this); }
    double pollInterval() const override { return interval; }
    void poll() override {
        polls.push_back(engine::Clock::instance()->now());
        if (onPoll) onPoll();
    }

    double interval = 0;
    std::vector<std::int64_t> polls;
    std::function<void()> onPoll;
};

// The run loop on a manual clock, with a real window to wait on and a scripted client.
struct LoopWaits : ::testing::Test {
    static constexpr std::int64_t kFrame = 1000000000 / 60;  // ticks of 1/60 s, truncated
    static constexpr std::int64_t kSecond = engine::Clock::kTicksPerSecond;

    void SetUp() override {
        if (!harness::TestHarness::displayExpected()) GTEST_SKIP() << "no display";
        engine::Clock::install(&clock);
        start = clock.now();
    }
    void TearDown() override { engine::Clock::install(nullptr); }

    // Runs the loop with a window of its own; the client's script ends it with close().
    int run() {
        application.launch = [this] {
            view = harness::TestHarness::openWindow(400, 640);
            if (!view) return false;
            application.setFrameInterval(1.0 / 60.0);
            return true;
        };
        return application.runLoop();
    }
    void close() { view->requestClose(); }

    engine::ManualClock clock;
    std::int64_t start = 0;
    TestApplication application;
    ScriptedClient client;
    engine::GLView* view = nullptr;
};

TEST_F(LoopWaits, WhileSomethingMovesStepsFollowTheFrameRateWithoutWaitingForInput) {
    client.due = [] { return engine::LoopClient::kAtOnce; };
    client.onStep = [this] {
        if (client.steps.size() == 6) close();
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(client.steps.size(), 6u);
    EXPECT_EQ(client.steps[0], start + kFrame + 1);
    for (std::size_t i = 1; i < client.steps.size(); ++i)
        EXPECT_EQ(client.steps[i] - client.steps[i - 1], kFrame + 1) << i;
    EXPECT_EQ(application.inputWaits(), 0u);
    EXPECT_EQ(application.frameSteps(), 6u);
}

TEST_F(LoopWaits, AStillClientIsSteppedOnlyWhenItsTimerFallsDue) {
    // The first step is wanted at once; then two timers, 2.5 s and 0.25 s apart; then the end.
    std::vector<std::int64_t> script;
    client.due = [&] {
        const std::size_t done = client.steps.size();
        if (done == 0) return engine::LoopClient::kAtOnce;
        return done <= script.size() ? script[done - 1] : engine::LoopClient::kAtOnce;
    };
    client.onStep = [&] {
        const std::int64_t now = clock.now();
        if (client.steps.size() == 1) script = {now + 5 * kSecond / 2, now + 11 * kSecond / 4};
        if (client.steps.size() == 3) close();
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(client.steps.size(), 3u);
    EXPECT_EQ(client.steps[1], script[0]);
    EXPECT_EQ(client.steps[2], script[1]);
    // One wait for each stretch between steps, each ended by its deadline.
    EXPECT_EQ(application.inputWaits(), 2u);
}

TEST_F(LoopWaits, ATimerDueSoonerThanTheFrameRateAllowsWaitsForTheNextFrame) {
    client.due = [&] {
        return client.steps.empty() ? engine::LoopClient::kAtOnce : client.steps.back() + 1000;
    };
    client.onStep = [this] {
        if (client.steps.size() == 3) close();
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(client.steps.size(), 3u);
    EXPECT_EQ(client.steps[1] - client.steps[0], kFrame + 1);
    EXPECT_EQ(client.steps[2] - client.steps[1], kFrame + 1);
}

TEST_F(LoopWaits, PollSourcesWakeAStillLoopAtTheirIntervalOnlyWhileTheyAsk) {
    CountingSource pad;
    CountingSource idle;  // asks for nothing: never polled
    pad.interval = 0.25;
    pad.onPoll = [&] {
        if (pad.polls.size() == 5) close();
    };
    client.due = [&] {
        return client.steps.empty() ? engine::LoopClient::kAtOnce : engine::LoopClient::kNever;
    };
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(client.steps.size(), 1u) << "a poll is no frame step";
    ASSERT_EQ(pad.polls.size(), 5u);
    for (std::size_t i = 1; i < pad.polls.size(); ++i)
        EXPECT_EQ(pad.polls[i] - pad.polls[i - 1], kSecond / 4) << i;
    EXPECT_TRUE(idle.polls.empty());
    EXPECT_EQ(application.inputWaits(), 4u);
}

// Nothing scheduled and nothing to poll: the loop blocks in the window system's event wait until
// input comes, however long that takes; here the input is a wake-up posted from another thread.
TEST_F(LoopWaits, WithNothingDueTheLoopBlocksUntilInputComes) {
    std::atomic<bool> posted{false};
    client.due = [&] {
        return client.steps.empty() ? engine::LoopClient::kAtOnce : engine::LoopClient::kNever;
    };
    client.onAfterEvents = [&] {
        if (posted) close();
    };
    std::thread poster;
    const auto began = std::chrono::steady_clock::now();
    client.onStep = [&] {
        poster = std::thread([&posted] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            posted = true;
            engine::DesktopWindow::wakeUp();
        });
    };
    ASSERT_EQ(run(), 0);
    poster.join();
    const auto waited = std::chrono::steady_clock::now() - began;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_EQ(client.steps.size(), 1u);
    // The window's own start-up events may wake it too (a dozen or so on a loaded X server), but
    // it never spins: a spinning loop would wait thousands of times in 300 ms.
    EXPECT_GE(application.inputWaits(), 1u);
    EXPECT_LE(application.inputWaits(), 60u);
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
