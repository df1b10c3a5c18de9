// The notice line: a label on top of the scene, hidden again after a few seconds.
#include "game/screens/PuzzleNotice.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/Hide.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sequence.h"

namespace {

// Keeps at most one label in a scene, found again by its tag. The first call to show() creates it,
// and later calls rewrite the same label and start its countdown afresh. Hiding leaves the label
// attached, ready for the next text.
constexpr const char* kFont = "Arial";
constexpr float kFontPer400 = 17;
constexpr int kNoticeZ = 1000;
constexpr int kHideAction = 1;

}  // namespace

void PuzzleNotice::show(const std::string& text) {
    engine::Director* director = engine::Director::instance();
    // A line put on the running scene would vanish with it when a change is already on its way.
    engine::Scene* scene =
        director->pendingScene() ? director->pendingScene() : director->runningScene();
    if (!scene) return;
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    engine::LabelTTF* line = shownOn(scene);
    if (!line) {
        line = engine::LabelTTF::create(text, kFont, size.width * kFontPer400 / 400);
        if (!line) return;
        line->setTag(kTag);
        scene->attachChild(line, kNoticeZ);
    } else {
        line->setText(text);
        // The earlier countdown would otherwise hide the new text too soon: a line rewritten after
        // 3 of its 4 seconds would show for 1 more.
        line->cancelActionByTag(kHideAction);
    }
    line->setColor(engine::Color3B(255, 230, 120));
    line->setPosition(origin.x + size.width / 2, origin.y + size.height * 0.022f);
    line->setVisible(true);
    engine::FiniteTimeAction* hide =
        engine::Sequence::create({engine::DelayTime::create(kSeconds), engine::Hide::create()});
    hide->setTag(kHideAction);
    line->playAction(hide);
}

engine::LabelTTF* PuzzleNotice::shownOn(engine::Scene* scene) {
    if (!scene) return nullptr;
    return dynamic_cast<engine::LabelTTF*>(scene->childByTag(kTag));
}
