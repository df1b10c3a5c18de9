// How one screen opens the next: in a scene of its own, turned in by a one-second flip.
#include "game/screens/ScreenFlow.h"

#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/nodes/TransitionFlipX.h"
#include "engine/nodes/TransitionFlipY.h"
#include "game/shell/ShellState.h"

namespace {

// Puts a layer into a new scene, wraps that in a one-second transition and hands it to the
// director, stacked or in place of the running scene. Both routes pass through here, so the
// player's motion setting is read anew at each change.
engine::Scene* turningIn(engine::Layer* screen, ScreenFlow::Turn turn) {
    engine::Scene* scene = engine::Scene::create();
    scene->attachChild(screen);
    // Less motion outranks the axis: either turn becomes the same fade.
    if (ShellState::instance().lessMotion()) {
        return engine::TransitionFade::create(ScreenFlow::kFlipSeconds, ScreenFlow::kFadeSeconds,
                                              scene);
    }
    if (turn == ScreenFlow::Turn::AboutVertical) {
        return engine::TransitionFlipX::create(ScreenFlow::kFlipSeconds, scene);
    }
    return engine::TransitionFlipY::create(ScreenFlow::kFlipSeconds, scene);
}

}  // namespace

void ScreenFlow::open(engine::Layer* screen, Turn turn) {
    // Checked before turningIn, which would attach the layer unchecked.
    if (!screen) return;
    engine::Director::instance()->stackScene(turningIn(screen, turn));
}

void ScreenFlow::replace(engine::Layer* screen, Turn turn) {
    if (!screen) return;
    engine::Director::instance()->switchScene(turningIn(screen, turn));
}

bool ScreenFlow::changePending() {
    return engine::Director::instance()->pendingScene() != nullptr;
}
