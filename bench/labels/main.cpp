// Times building and drawing the 150 level-number labels of a level list, per label.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/BenchStage.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/platform/BitmapDC.h"
#include "engine/renderer/Sprite.h"

using namespace engine;
using bench::median;
using bench::seconds;

namespace {

constexpr int kLabels = 150;
constexpr int kRounds = 15;
constexpr float kFontSize = 40;  // 800 x 20 / 400, as the level list computes it

// The level list's grid: five columns, cells of a fifth of the width, grey locked numbers.
Node* buildNumbers() {
    Node* page = Node::create();
    for (int j = 0; j < kLabels; ++j) {
        LabelTTF* label = LabelTTF::create(std::to_string(j + 1), "Arial", kFontSize, Size(),
                                           TextHAlignment::Center, TextVAlignment::Top);
        label->setColor(j == 0 ? Color3B(0, 0, 0) : Color3B(192, 192, 192));
        label->setPosition(80.0f + 160.0f * (j % 5), 1200.0f - 36.0f * (j / 5 % 30));
        page->attachChild(label, 2);
    }
    return page;
}

// The baseline: as many sprites of a label's size sharing one texture, so they batch.
Node* buildSprites() {
    Node* page = Node::create();
    for (int j = 0; j < kLabels; ++j) {
        Sprite* sprite = Sprite::create();
        sprite->setRegion(Rect(0, 0, 44, 46));
        sprite->setColor(Color3B(192, 192, 192));
        sprite->setPosition(80.0f + 160.0f * (j % 5), 1200.0f - 36.0f * (j / 5 % 30));
        page->attachChild(sprite, 2);
    }
    return page;
}

}  // namespace

int main() {
    bench::BenchStage stage("labels bench");
    if (!stage.ok()) return 1;

    Scene* scene = Scene::create();
    Node* holder = Node::create();
    scene->attachChild(holder);
    stage.start(scene);

    // The first text ever drawn pays for loading fontconfig's configuration and the font.
    const double coldStart = seconds();
    TextBitmap bitmap;
    (void)BitmapDC::instance().renderText("1", "Arial", 40, 0, 0, 0x13, bitmap);
    const double cold = seconds() - coldStart;

    std::vector<double> buildAndDraw;
    std::vector<double> redraw;
    std::vector<double> rasterOnly;
    std::vector<double> emptyFrame;
    std::vector<double> spriteFrame;
    for (int round = 0; round < kRounds; ++round) {
        holder->detachAllChildren();
        stage.drawFrame();
        double t0 = seconds();
        stage.drawFrame();
        emptyFrame.push_back(seconds() - t0);

        t0 = seconds();
        for (int j = 0; j < kLabels; ++j) {
            (void)BitmapDC::instance().renderText(std::to_string(j + 1), "Arial", 40, 0, 0, 0x13,
                                                  bitmap);
        }
        rasterOnly.push_back(seconds() - t0);

        t0 = seconds();
        holder->attachChild(buildNumbers());
        stage.drawFrame();
        buildAndDraw.push_back(seconds() - t0);

        t0 = seconds();
        stage.drawFrame();
        redraw.push_back(seconds() - t0);

        holder->detachAllChildren();
        holder->attachChild(buildSprites());
        stage.drawFrame();
        t0 = seconds();
        stage.drawFrame();
        spriteFrame.push_back(seconds() - t0);
    }

    // A frame costs the same with or without labels in it for clearing and presenting the
    // window; only what the labels add is counted.
    const double frame = median(emptyFrame);
    const double build = (median(buildAndDraw) - frame) / kLabels * 1e6;
    const double draw = (median(redraw) - frame) / kLabels * 1e6;
    const double raster = median(rasterOnly) / kLabels * 1e6;
    const double sprite = (median(spriteFrame) - frame) / kLabels * 1e6;
    std::printf("labels: %d level numbers, \"Arial\" size 40, median of %d rounds\n", kLabels,
                kRounds);
    std::printf("  first text of the process (font set-up): %.1f ms\n", cold * 1e3);
    std::printf("  empty frame (clear and present): %.1f ms, not counted below\n", frame * 1e3);
    std::printf("  build + first draw:   %8.1f us per label\n", build);
    std::printf("    of which rasterising: %6.1f us per label (%.0f%%)\n", raster,
                100.0 * raster / build);
    std::printf("  redraw, no rebuild:   %8.1f us per label\n", draw);
    std::printf("  build + draw / redraw: %.1fx\n", build / draw);
    std::printf(
        "  baseline, sprites sharing one texture: %.1f us per sprite; labels redraw "
        "at %.1fx that (one texture, so one draw call, per label)\n",
        sprite, draw / sprite);

    return 0;
}
