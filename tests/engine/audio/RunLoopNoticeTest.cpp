// The run loop itself handles finished sound effects: nobody else pumps notices in this test.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/SoundEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "tests/harness/TestHarness.h"

namespace {

const std::string kBeep = TOBIRANDO_SOURCE_DIR "/tests/engine/audio/fixtures/beep.mp3";

class LoopApplication : public engine::Application {
public:
    std::function<bool()> launch;
    bool onLaunched() override { return launch(); }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
};

// Plays the beep on its first frame and ends the program once the play is reported finished,
// or after a safety limit of frames.
class BeepScene : public engine::Scene {
public:
    static BeepScene* create() {
        auto* scene = engine::initialisedOrNothing(new BeepScene());
        scene->scheduleFrameUpdate();
        return scene;
    }
    void update(float) override {
        audio::SoundEngine* sound = audio::SoundEngine::instance();
        if (++frames == 1) {
            id = sound->startEffect(kBeep);
            return;
        }
        noticed = sound->finishedPlays(id);
        if (noticed > 0 || frames > kMostFrames) engine::Director::instance()->requestEnd();
    }

    static constexpr int kMostFrames = 600;  // ten seconds at 60 frames a second
    static inline int frames = 0;
    static inline uint32_t id = 0;
    static inline uint32_t noticed = 0;
};

TEST(SoundNoticesInTheRunLoop, AFinishedPlayIsReportedBetweenFrames) {
    if (!harness::TestHarness::displayExpected()) GTEST_SKIP() << "no display";
    if (!audio::SoundEngine::instance()->openDevice()) GTEST_SKIP() << "no sound device";
    LoopApplication application;
    application.launch = [] {
        engine::GLView* view = harness::TestHarness::openWindow(400, 640);
        if (!view) return false;
        engine::Director* director = engine::Director::instance();
        director->setView(view);
        director->setFrameInterval(1.0 / 60.0);
        director->startWithScene(BeepScene::create());
        return true;
    };
    ASSERT_EQ(application.runLoop(), 0);
    EXPECT_EQ(BeepScene::noticed, 1u);
    EXPECT_LE(BeepScene::frames, BeepScene::kMostFrames) << "the notice never came";
}

}  // namespace
