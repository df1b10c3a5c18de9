// A game-sized window and director for benchmarks, with frame stepping and timing helpers.
#include "bench/common/BenchStage.h"

#include <GL/glew.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/shell/GameWindow.h"

namespace bench {

// Sets up the shared engine objects a benchmark needs and then runs them one frame at a time.
// Resources, settings folder and clock are put in place before the window and the director, and
// ok_ turns true only once all of that is done, so a caller checks ok() before start(). Every
// frame goes through drawFrame(), whose glFinish() keeps the drawing inside the caller's timing.
BenchStage::BenchStage(const std::string& title, Time time, float windowWidth, float windowHeight) {
    engine::FileUtils* files = engine::FileUtils::instance();
    files->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    if (!settingsFolder_.path().empty()) {
        files->setWritablePath(settingsFolder_.path());
        engine::UserDefault::resetInstance();
    }
    // With Time::Real clock_ stays null, and step() and the destructor test for that.
    if (time == Time::Stepped) {
        clock_ = std::make_unique<engine::ManualClock>();
        engine::Clock::install(clock_.get());
    }
    // Both sides must be positive: 540 x 0 still gives the 400 x 640 default.
    const bool given = windowWidth > 0 && windowHeight > 0;
    engine::GLView* view =
        engine::GLView::createWindowed(title, given ? engine::Size(windowWidth, windowHeight)
                                                    : engine::Size(kWindowWidth, kWindowHeight));
    if (!view) {
        std::fprintf(stderr, "no window: run under xvfb-run -a\n");
        return;
    }
    engine::Director* director = engine::Director::instance();
    director->setView(view);
    director->setDrawsEveryFrame(true);
    director->setFrameInterval(GameWindow::kFrameInterval);
    view->setDesignArea(GameWindow::kDesignWidth, GameWindow::kDesignHeight,
                        engine::FitPolicy::Fit);
    ok_ = true;
}

BenchStage::~BenchStage() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->requestEnd();
        director->frameStep();
    }
    // The last frame step above may still read the manual clock, so it is uninstalled after that
    // step and before clock_ is destroyed.
    if (clock_) engine::Clock::install(nullptr);
}

engine::Director* BenchStage::director() const {
    return engine::Director::instance();
}

void BenchStage::start(engine::Scene* scene) {
    director()->startWithScene(scene);
    drawFrame();
}

void BenchStage::drawFrame() {
    director()->frameStep();
    glFinish();
}

void BenchStage::step(double seconds) {
    // Moved before the frame, so the frame sees the new time.
    if (clock_) clock_->advanceSeconds(seconds);
    drawFrame();
}

double seconds() {
    static engine::SteadyClock wall;
    return static_cast<double>(wall.now()) / engine::Clock::kTicksPerSecond;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Four values 1, 2, 3, 4 give index 2, so 3.
    return values[values.size() / 2];
}

}  // namespace bench
