// The solved overlay: a dark square over the board with the stars earned, particles and two
// buttons.
#include "game/screens/SolvedLayer.h"

#include <algorithm>
#include <vector>

#include "engine/base/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/nodes/ParticleFlower.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "game/puzzle/ProgressRecord.h"
#include "game/screens/ScreenText.h"
#include "game/shell/ShellState.h"

using engine::Vec2;

namespace {

// Every text a player reads here, in English; shown in the player's language.
constexpr ScreenText kTitle = N_("Good Job !!!");
constexpr ScreenText kAgain = N_("Again");
constexpr ScreenText kNext = N_("Next");

constexpr const char* kFont = "Arial";
constexpr const char* kGoldStar = "images/star.png";
constexpr const char* kGreyStar = "images/star_gray.png";
constexpr const char* kParticlePicture = "images/stars.png";

// Fractions of the visible width.
constexpr double kSquareSide = 0.8;
constexpr float kTitleSize = 44.0f / 400.0f;
constexpr float kParticleScale = 2.0f / 400.0f;

// The particles fly over the square, under dark plates that keep the title and the buttons
// readable, under the texts, stars and buttons themselves.
constexpr int kParticlesZ = 0;
constexpr int kPlatesZ = 1;
constexpr int kContentZ = 2;
constexpr int kMenuZ = 3;
constexpr int kFocusZ = 4;
// The plates reach this far beyond their text, per 400 units of width; black at this alpha.
constexpr float kPlateMarginPer400 = 6;
constexpr engine::Color4F kPlateColour(0.0f, 0.0f, 0.0f, 0.85f);

// Dark plates behind the texts the particles would otherwise cover.
class Plates : public engine::Node {
public:
    static Plates* create() { return engine::initialisedOrNothing(new Plates()); }
    void add(const engine::Rect& r) { rects_.push_back(r); }
    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t) override {
        command_.prepare(globalOrder(), transform);
        const std::vector<engine::Rect> rects = rects_;
        command_.drawFunc = [rects] {
            for (const engine::Rect& r : rects) {
                engine::Primitives::fillRect(
                    r.origin, Vec2(r.origin.x + r.size.width, r.origin.y + r.size.height),
                    kPlateColour);
            }
        };
        renderer->submit(&command_);
    }

private:
    Plates() = default;
    std::vector<engine::Rect> rects_;
    engine::CustomCommand command_;
};

engine::Rect grown(const engine::Rect& r, float by) {
    return engine::Rect(r.origin.x - by, r.origin.y - by, r.size.width + 2 * by,
                        r.size.height + 2 * by);
}

// Black, so the same whether its alpha is taken as premultiplied or straight.
constexpr engine::Color4F kSquareColour(0.0f, 0.0f, 0.0f, 0.8f);
constexpr int kParticlesPerStar = 30;
// Pulls the shower back towards the centre, so it curls about the square; the fastest stars
// still fly past its edges.
constexpr float kParticlePull = -60.0f;

}  // namespace

SolvedLayer* SolvedLayer::create() {
    return engine::initialisedOrNothing(new SolvedLayer());
}

bool SolvedLayer::initialise() {
    if (!Layer::initialise()) return false;
    engine::Director* director = engine::Director::instance();
    const engine::Size v = director->viewableSize();
    const Vec2 o = director->viewableOrigin();
    ShellState::instance().applyLanguage();
    stars_ = 0;

    const float side = static_cast<float>(v.width * kSquareSide);
    const Vec2 corner(o.x + (v.width - side) * 0.5f, o.y + (v.height - side) * 0.5f);
    square_ = engine::Rect(corner, engine::Size(side, side));

    engine::LabelTTF* title =
        engine::LabelTTF::create(kTitle.shown(), kFont, v.width * kTitleSize, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (title != nullptr) {
        title->setPosition(v.width * 0.5f, v.height * 0.5f);
        attachChild(title, kContentZ);
    }

    // Positions relative to the menu, which sits at the visible origin.
    const double left = (v.width - side) * 0.5;
    const double buttonY = corner.y + side * 0.2;
    engine::MenuItemFont* again = engine::MenuItemFont::create(
        kAgain.shown(), [this](engine::MenuItem* i) { this->again(i); });
    engine::MenuItemFont* next =
        engine::MenuItemFont::create(kNext.shown(), [this](engine::MenuItem* i) { this->next(i); });
    if (again == nullptr || next == nullptr) return false;
    again->setPosition(static_cast<float>(left + side * 0.25), static_cast<float>(buttonY));
    next->setPosition(static_cast<float>(left + side * 0.75), static_cast<float>(buttonY));
    engine::Menu* menu = engine::Menu::create(again, next);
    if (menu == nullptr) return false;
    menu->setPosition(o);
    attachChild(menu, kMenuZ);
    constexpr std::size_t kNextFirst = 1;
    focus_ = engine::MenuFocus::create({again, next}, kNextFirst);
    if (focus_ == nullptr) return false;
    attachChild(focus_, kFocusZ);

    if (Plates* plates = Plates::create()) {
        const float margin = v.width * kPlateMarginPer400 / 400;
        if (title != nullptr) {
            // Centred on its position, as the label is anchored.
            const engine::Size size = title->contentSize();
            plates->add(
                grown(engine::Rect(title->position().x - size.width / 2,
                                   title->position().y - size.height / 2, size.width, size.height),
                      margin));
        }
        for (engine::MenuItem* item :
             {static_cast<engine::MenuItem*>(again), static_cast<engine::MenuItem*>(next)}) {
            engine::Rect r = item->boundsInParent();
            r.origin = r.origin + menu->position();
            plates->add(grown(r, margin));
        }
        attachChild(plates, kPlatesZ);
    }

    // A missing picture leaves that star out; the rest of the overlay still works.
    const float t = side / 6.0f;
    const float starY = corner.y + side - t;
    for (int i = 0; i < ProgressRecord::kMostStars; ++i) {
        goldStars_[i] = engine::Sprite::createFromFile(kGoldStar);
        greyStars_[i] = engine::Sprite::createFromFile(kGreyStar);
    }
    // Every star is scaled from the gold one's size, so both colours show at the same size.
    engine::Sprite* model = goldStars_[0] != nullptr ? goldStars_[0] : greyStars_[0];
    const engine::Size modelSize = model != nullptr ? model->contentSize() : engine::Size();
    for (int i = 0; i < ProgressRecord::kMostStars; ++i) {
        const float x = v.width * 0.5f + t * static_cast<float>(i - 1);
        for (engine::Sprite* star : {goldStars_[i], greyStars_[i]}) {
            if (star == nullptr) continue;
            star->setPosition(x, starY);
            if (modelSize.width > 0.0f && modelSize.height > 0.0f) {
                star->setScale(t / modelSize.width, t / modelSize.height);
            }
            attachChild(star, kContentZ);
        }
    }
    return true;
}

void SolvedLayer::setStars(int n) {
    n = std::clamp(n, 0, ProgressRecord::kMostStars);
    stars_ = n;
    for (int i = 0; i < ProgressRecord::kMostStars; ++i) {
        if (goldStars_[i] != nullptr) goldStars_[i]->setVisible(n > i);
        if (greyStars_[i] != nullptr) greyStars_[i]->setVisible(n <= i);
    }

    // Shown once in play; a second call replaces the shower rather than adding another.
    if (particles_ != nullptr) {
        particles_->detachFromParent(true);
        particles_ = nullptr;
    }
    if (n == 0 || ShellState::instance().lessMotion()) return;
    particles_ = engine::ParticleFlower::create();
    if (particles_ == nullptr) return;
    engine::Director* director = engine::Director::instance();
    particles_->setTexture(director->textureCache()->addImageFile(kParticlePicture));
    particles_->setMaxLive(kParticlesPerStar * n);
    particles_->setOutwardAccel(kParticlePull);
    particles_->setScale(director->viewableSize().width * kParticleScale);
    attachChild(particles_, kParticlesZ);
}

void SolvedLayer::again(engine::MenuItem*) {
    // The action may remove this overlay: it is copied out, and nothing here is touched after.
    if (const std::function<void()> action = actions_.again) action();
}

void SolvedLayer::next(engine::MenuItem*) {
    if (const std::function<void()> action = actions_.next) action();
}

void SolvedLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                           std::uint32_t) {
    if (renderer == nullptr) return;
    command_.prepare(globalOrder(), transform);
    const engine::Vec2 from = square_.origin;
    const engine::Vec2 to(square_.origin.x + square_.size.width,
                          square_.origin.y + square_.size.height);
    command_.drawFunc = [from, to] { engine::Primitives::fillRect(from, to, kSquareColour); };
    renderer->submit(&command_);
}
