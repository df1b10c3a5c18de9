// The solved overlay: a dark square over the board with the stars earned, particles and two
// buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/base/Layer.h"
#include "engine/core/Rect.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {
class MenuFocus;
class MenuItem;
class ParticleFlower;
class Renderer;
class Sprite;
}  // namespace engine

// Handles no touches itself: only its two buttons react while it is shown. The keyboard's focus
// starts on "Next", so Enter goes on; R ("Again") and every other key are the board's. What the
// buttons do is given by whoever shows the overlay: it knows nothing of the board.
class SolvedLayer : public engine::Layer {
public:
    static SolvedLayer* create();

    bool initialise() override;

    // What "Again" and "Next" do; without them the buttons do nothing. Either may remove the
    // overlay while it runs.
    struct Actions {
        std::function<void()> again;
        std::function<void()> next;
    };
    void setActions(Actions actions) { actions_ = std::move(actions); }
    // Shows n stars (as the session shows a solution: three in Relax Mode) and starts the
    // particles when there are any.
    void setStars(int n);
    int stars() const { return stars_; }

    // The particle shower, or null before setStars or at 0 stars. Plain reference; the child
    // list retains it.
    engine::ParticleFlower* particles() const { return particles_; }
    // The keyboard's focus over "Again" and "Next"; plain reference to a child.
    engine::MenuFocus* focus() const { return focus_; }
    // The dark square, in design units.
    const engine::Rect& square() const { return square_; }
    // Gold (earned) and grey star i (0 to 2); plain references, the child list retains them.
    // Null when the picture could not be loaded.
    engine::Sprite* goldStar(int i) const { return goldStars_[i]; }
    engine::Sprite* greyStar(int i) const { return greyStars_[i]; }

    // Queues the square, drawn before the children so they all lie on it.
    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;

protected:
    SolvedLayer() = default;

private:
    void again(engine::MenuItem*);
    void next(engine::MenuItem*);

    engine::CustomCommand command_;
    Actions actions_;
    int stars_ = 0;
    engine::Sprite* goldStars_[3] = {};
    engine::Sprite* greyStars_[3] = {};
    engine::ParticleFlower* particles_ = nullptr;
    engine::MenuFocus* focus_ = nullptr;
    engine::Rect square_;
};
