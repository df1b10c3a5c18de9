// Times one frame step of the solved overlay's particles: update and draw, at 250 and 90.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/common/BenchStage.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/nodes/ParticleFlower.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "game/shell/GameWindow.h"

using namespace engine;
using bench::median;
using bench::seconds;

namespace {

// The game's frame: the loop steps 60 times a second while anything moves.
constexpr float kFrame = static_cast<float>(GameWindow::kFrameInterval);
constexpr int kWarmUpFrames = 360;  // six seconds: past the longest life, so the count is steady
constexpr int kRounds = 200;

struct Timing {
    double update = 0;      // seconds per step
    double draw = 0;        // seconds per frame, beyond an empty frame
    double spriteDraw = 0;  // the same picture as sprites where the particles were
    int live = 0;
};

double measureSprites(bench::BenchStage& stage, Node* holder, ParticleFlower* model,
                      double emptyFrame);

// The flower as the solved overlay sets it up, limited to `limit`, stepped by hand at 60 frames
// per second (its own scheduled update would see the benchmark's back-to-back frame times).
Timing measure(bench::BenchStage& stage, Node* holder, int limit, double emptyFrame) {
    ParticleFlower* flower = ParticleFlower::create();
    flower->setTexture(stage.director()->textureCache()->addImageFile("images/stars.png"));
    flower->setMaxLive(limit);
    flower->setOutwardAccel(-60);
    flower->setScale(4);
    holder->attachChild(flower);
    flower->unscheduleFrameUpdate();
    for (int i = 0; i < kWarmUpFrames; ++i)
        flower->update(kFrame);
    stage.drawFrame();

    std::vector<double> update;
    std::vector<double> draw;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = seconds();
        flower->update(kFrame);
        update.push_back(seconds() - t0);
        t0 = seconds();
        stage.drawFrame();
        draw.push_back(seconds() - t0);
    }
    Timing timing;
    timing.update = median(update);
    timing.draw = std::max(0.0, median(draw) - emptyFrame);
    timing.live = flower->liveCount();
    flower->retain();
    holder->detachAllChildren();
    timing.spriteDraw = measureSprites(stage, holder, flower, emptyFrame);
    flower->release();
    return timing;
}

// The baseline: as many sprites of the same picture and size where the particles are, drawn the
// same way (additive, one texture, so one draw call). What the particles cost beyond it is the
// particle code's; the rest is filling pixels.
double measureSprites(bench::BenchStage& stage, Node* holder, ParticleFlower* model,
                      double emptyFrame) {
    Texture2D* picture = stage.director()->textureCache()->addImageFile("images/stars.png");
    for (int i = 0; i < model->quadsFilled(); ++i) {
        const TexturedQuad& q = model->quads()[i];
        Sprite* sprite = Sprite::createFromTexture(picture);
        sprite->setBlend(ParticleSystem::kAdditiveBlend);
        const float side = q.topRight.position.x - q.bottomLeft.position.x;
        sprite->setScale(side * model->scaleX() / picture->contentSize().width);
        sprite->setPosition(
            model->localToWorld(Vec2((q.bottomLeft.position.x + q.topRight.position.x) / 2,
                                     (q.bottomLeft.position.y + q.topRight.position.y) / 2)));
        holder->attachChild(sprite);
    }
    stage.drawFrame();
    std::vector<double> draw;
    for (int round = 0; round < kRounds; ++round) {
        const double t0 = seconds();
        stage.drawFrame();
        draw.push_back(seconds() - t0);
    }
    holder->detachAllChildren();
    return std::max(0.0, median(draw) - emptyFrame);
}

}  // namespace

int main() {
    bench::BenchStage stage("particles bench");
    if (!stage.ok()) return 1;

    Scene* scene = Scene::create();
    Node* holder = Node::create();
    scene->attachChild(holder);
    stage.start(scene);
    std::srand(1);

    std::vector<double> empty;
    for (int round = 0; round < kRounds; ++round) {
        const double t0 = seconds();
        stage.drawFrame();
        empty.push_back(seconds() - t0);
    }
    const double emptyFrame = median(empty);

    const double frameBudget = GameWindow::kFrameInterval;
    std::printf(
        "particles: the solved overlay's flower (scale 4, images/stars.png), median of %d "
        "frame steps, software GL\n",
        kRounds);
    std::printf("  empty frame (clear and present): %.2f ms, not counted below\n",
                emptyFrame * 1e3);
    for (int limit : {250, 90}) {
        const Timing t = measure(stage, holder, limit, emptyFrame);
        const double step = t.update + t.draw;
        std::printf(
            "  %3d particles (%3d live): update %.3f ms + draw %.3f ms = %.3f ms per frame "
            "step = %.4f of the %.1f ms frame (%.2f%%)\n",
            limit, t.live, t.update * 1e3, t.draw * 1e3, step * 1e3, step / frameBudget,
            frameBudget * 1e3, 100.0 * step / frameBudget);
        std::printf(
            "       baseline, %d sprites of the same picture and size, additive: draw %.3f ms; "
            "particle draw / sprite draw = %.2f\n",
            t.live, t.spriteDraw * 1e3, t.draw / t.spriteDraw);
    }

    return 0;
}
