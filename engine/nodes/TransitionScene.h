// A scene that shows the change from the running scene to the next one, then hands over.
#pragma once

#include "engine/base/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    bool isTransition() const override { return true; }

    void enter() override;
    void exit() override;
    void cleanUp() override;
    void drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    Scene* incoming() const { return incoming_; }
    Scene* outgoing() const { return outgoing_; }
    float duration() const { return duration_; }

    // Called when the animation has ended: puts both scenes back to rest and hands the incoming
    // one to the director on the next frame.
    void finish();

protected:
    // Tag of the actions a transition runs on its two scenes; they are cancelled with it.
    static constexpr int kFlipTag = 0x7F11D00;

    TransitionScene() = default;
    // A transition starts from its duration and incoming scene; the scene's own initialise stays
    // in view beside it (it is what this one calls first).
    using Scene::initialise;
    bool initialise(float duration, Scene* scene);

private:
    void handOver(float delta);

    Scene* incoming_ = nullptr;  // retained
    Scene* outgoing_ = nullptr;  // retained
    float duration_ = 0;
    bool incomingOnTop_ = true;
    bool cleanUpOutgoingAtEnd_ = false;
};

}  // namespace engine
