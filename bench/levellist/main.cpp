// Times opening the level list of a 150-level pack: building it, its first frame, later frames.
#include <cstdio>
#include <vector>

#include "bench/common/BenchStage.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/BitmapDC.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/MainLayer.h"
#include "game/shell/ShellState.h"

using namespace engine;
using bench::median;
using bench::seconds;

namespace {

// Odd counts give a true middle value: the median of nine rounds is the fifth when sorted, so a
// few slow rounds do not move it.
constexpr int kRounds = 9;
constexpr int kLaterFrames = 5;

}  // namespace

int main() {
    // With no time mode given the stage runs on the real clock, so frames are drawn with
    // drawFrame() and not step(), which needs the stepped one.
    bench::BenchStage stage("level list bench");
    if (!stage.ok()) return 1;
    Director* director = stage.director();
    stage.start(Scene::create());

    // The first text of the process loads the font configuration; that is start-up, not the
    // level list's cost.
    const double coldStart = seconds();
    TextBitmap bitmap;
    (void)BitmapDC::instance().renderText("1", "Arial", 40, 0, 0, 0x13, bitmap);
    const double cold = seconds() - coldStart;

    // Set once before the loop, since every round builds its list from this state's session.
    ShellState& state = ShellState::instance();
    state.challengeMode = true;
    state.choosePack(*Catalogue::findPack("Basic Pack"));

    std::vector<double> create;
    std::vector<double> firstFrame;
    std::vector<double> laterFrame;
    std::vector<double> emptyFrame;
    for (int round = 0; round < kRounds; ++round) {
        // A frame of an empty scene: clearing and presenting alone.
        director->switchScene(Scene::create());
        // Left untimed, so that what the change of scene costs stays out of the empty-frame
        // figure.
        stage.drawFrame();
        double t0 = seconds();
        stage.drawFrame();
        emptyFrame.push_back(seconds() - t0);

        t0 = seconds();
        MainLayer* list = MainLayer::create(state.session());
        Scene* scene = Scene::create();
        scene->attachChild(list);
        create.push_back(seconds() - t0);

        director->switchScene(scene);
        // The clock restarts after switchScene(), so that call counts towards neither the creation
        // nor the first frame.
        t0 = seconds();
        stage.drawFrame();
        firstFrame.push_back(seconds() - t0);

        std::vector<double> later;
        for (int k = 0; k < kLaterFrames; ++k) {
            t0 = seconds();
            stage.drawFrame();
            later.push_back(seconds() - t0);
        }
        // One median per round, so the final figure is a median of medians and each round weighs
        // the same.
        laterFrame.push_back(median(later));
    }

    // The empty frame is printed for comparison and not subtracted: the first and later frame
    // figures include clearing and presenting.
    const double empty = median(emptyFrame);
    const double built = median(create);
    const double first = median(firstFrame);
    const double later = median(laterFrame);
    std::printf("level list of a 150-level pack, median of %d rounds\n", kRounds);
    std::printf("  first text of the process (font set-up, not counted): %.1f ms\n", cold * 1e3);
    std::printf("  empty frame (clear and present):  %7.2f ms\n", empty * 1e3);
    std::printf("  MainLayer::create:                %7.2f ms\n", built * 1e3);
    std::printf("  first frame (150 labels drawn):   %7.2f ms\n", first * 1e3);
    // Multiplying seconds by 15 gives intervals of 1/15 s: 0.1 s prints as 1.5.
    std::printf("  create + first frame:             %7.2f ms (%.1f frame intervals of 1/15 s)\n",
                (built + first) * 1e3, (built + first) * 15);
    // The medians hide the first round, so its own samples are read from the front of the unsorted
    // vectors.
    std::printf(
        "  first round alone (pictures loaded, nothing warm): create %.2f ms, first "
        "frame %.2f ms\n",
        create.front() * 1e3, firstFrame.front() * 1e3);
    std::printf("  later frame of the same list:     %7.2f ms\n", later * 1e3);
    std::printf("  first frame / later frame:        %7.1fx\n", first / later);

    return 0;
}
