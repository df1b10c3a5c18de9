// The making line: progress per frame, the board once the puzzle is there.
#include "game/screens/PuzzleMakingLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "game/screens/PuzzleText.h"
#include "game/screens/PuzzleWorker.h"
#include "game/shell/ShellState.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr float kFontPer400 = 20;
constexpr int kMakingZ = 999;

}  // namespace

void PuzzleMakingLayer::waitFor(Made made) {
    // Made already (its tables were there): no line, no frame of waiting.
    if (const std::optional<PuzzleGenerator::Puzzle> puzzle = PuzzleWorker::instance().puzzle()) {
        made(*puzzle);
        return;
    }
    engine::Director* director = engine::Director::instance();
    engine::Scene* scene = director->runningScene();
    if (!scene) return;
    if (engine::Node* earlier = scene->childByTag(kTag)) earlier->detachFromParent(true);
    PuzzleMakingLayer* layer = engine::initialisedOrNothing(new PuzzleMakingLayer(std::move(made)));
    if (!layer) return;
    layer->setTag(kTag);
    scene->attachChild(layer, kMakingZ);
}

bool PuzzleMakingLayer::initialise() {
    if (!Layer::initialise()) return false;
    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    line_ = engine::LabelTTF::create(PuzzleText::makingLine(0, ShellState::instance().isJapanese()),
                                     kFont, size.width * kFontPer400 / 400);
    if (!line_) return false;
    line_->setPosition(origin.x + size.width / 2, origin.y + size.height * 0.08f);
    attachChild(line_);
    scheduleFrameUpdate();
    return true;
}

void PuzzleMakingLayer::update(float) {
    PuzzleWorker& worker = PuzzleWorker::instance();
    if (const std::optional<PuzzleGenerator::Puzzle> puzzle = worker.puzzle()) {
        unscheduleFrameUpdate();
        // Kept alive to the end of the frame: the detach would free it inside its own update.
        retain();
        autorelease();
        Made made = std::move(made_);
        detachFromParent(true);
        made(*puzzle);
        return;
    }
    line_->setText(PuzzleText::makingLine(worker.progress(), ShellState::instance().isJapanese()));
}
