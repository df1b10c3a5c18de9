// How one screen opens the next: in a scene of its own, turned in by a one-second flip.
#include "game/screens/ScreenFlow.h"

#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/nodes/TransitionFlipX.h"
#include "engine/nodes/TransitionFlipY.h"
#include "game/shell/ShellState.h"

void ScreenFlow::open(engine::Layer* screen, Turn turn) {
    if (!screen) return;
    engine::Scene* scene = engine::Scene::create();
    scene->attachChild(screen);
    engine::Director* director = engine::Director::instance();
    if (ShellState::instance().lessMotion()) {
        director->stackScene(engine::TransitionFade::create(kFlipSeconds, kFadeSeconds, scene));
    } else if (turn == Turn::AboutVertical) {
        director->stackScene(engine::TransitionFlipX::create(kFlipSeconds, scene));
    } else {
        director->stackScene(engine::TransitionFlipY::create(kFlipSeconds, scene));
    }
}

bool ScreenFlow::changePending() {
    return engine::Director::instance()->pendingScene() != nullptr;
}
