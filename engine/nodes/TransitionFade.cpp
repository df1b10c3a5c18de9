// Changes to the next scene through a quick fade to black and back.
#include "engine/nodes/TransitionFade.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

// Drawn after everything either scene queues.
constexpr float kVeilOrder = 1.0e6f;

}  // namespace

TransitionFade* TransitionFade::create(float duration, float fadeSeconds, Scene* scene) {
    auto* transition = new TransitionFade();
    if (!transition->initialise(duration, scene)) {
        delete transition;
        return nullptr;
    }
    // Capped at the duration so the veil has lifted by the time update() ends the transition.
    transition->fadeSeconds_ = std::clamp(fadeSeconds, 0.0f, duration);
    transition->autorelease();
    return transition;
}

void TransitionFade::enter() {
    TransitionScene::enter();
    // The base class traverses both scenes on each draw, so these flags decide which one shows.
    incoming()->setVisible(false);
    outgoing()->setVisible(true);
    elapsed_ = 0;
    swapped_ = false;
    scheduleFrameUpdate();
}

// With a fade of 0.4 s, half is 0.2: the veil is 0.5 at 0.1 s, 1 at 0.2 s, 0.5 at 0.3 s and 0 from
// 0.4 s on.
float TransitionFade::veil() const {
    const float half = fadeSeconds_ / 2;
    // A zero fade would divide by zero below; without a veil the scenes simply swap on the first
    // update.
    if (half <= 0) return 0;
    if (elapsed_ < half) return elapsed_ / half;
    return std::max(0.0f, 1 - (elapsed_ - half) / half);
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    // The swap waits for the veil's darkest moment, which hides the cut; swapped_ keeps it to once
    // per run.
    if (!swapped_ && elapsed_ >= fadeSeconds_ / 2) {
        swapped_ = true;
        outgoing()->setVisible(false);
        incoming()->setVisible(true);
    }
    markChanged();
    if (elapsed_ >= duration()) {
        // Stopped first, since another update would call finish() again before the hand-over.
        unscheduleFrameUpdate();
        finish();
    }
}

void TransitionFade::drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    TransitionScene::drawSelf(renderer, transform, flags);
    const float alpha = veil();
    if (renderer == nullptr || alpha <= 0) return;
    const Size size = Director::instance()->viewableSize();
    const Vec2 origin = Director::instance()->viewableOrigin();
    veilCommand_.prepare(kVeilOrder, transform);
    // Captured by value, because the locals are gone if the command runs after this method
    // returns.
    veilCommand_.drawFunc = [origin, size, alpha] {
        Primitives::fillRect(origin, Vec2(origin.x + size.width, origin.y + size.height),
                             Color4F(0, 0, 0, alpha));
    };
    renderer->submit(&veilCommand_);
}

}  // namespace engine
