// A short line over any screen that answers a press which does nothing, then goes by itself.
#include "game/screens/Notice.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/CallFunc.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sequence.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"

namespace {

constexpr const char* kFont = "Arial";
// Per 400 units of the visible width, as the screens size their texts.
constexpr float kFontPer400 = 16;
// The line wraps inside this fraction of the width; the band reaches this far beyond the text.
constexpr float kTextFraction = 0.9f;
constexpr float kBandMarginPer400 = 8;
const engine::Color4F kBandColour(0.05f, 0.05f, 0.1f, 0.92f);

}  // namespace

Notice* Notice::show(engine::Node* screen, const std::string& text, float height) {
    engine::Scene* scene = screen ? screen->owningScene() : nullptr;
    if (!scene) return nullptr;
    if (Notice* shown = shownIn(scene)) shown->detachFromParent(true);
    auto* notice = new Notice();
    if (!notice->initialiseWith(text, height)) {
        delete notice;
        return nullptr;
    }
    notice->autorelease();
    scene->attachChild(notice, kSceneOrder);
    return notice;
}

Notice* Notice::shownIn(engine::Node* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->children()) {
        if (auto* notice = dynamic_cast<Notice*>(child)) return notice;
    }
    return nullptr;
}

bool Notice::initialiseWith(const std::string& text, float height) {
    if (!Layer::initialise()) return false;
    text_ = text;
    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    const float w = size.width;
    engine::LabelTTF* label = engine::LabelTTF::create(
        text, kFont, w * kFontPer400 / 400, engine::Size(w * kTextFraction, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return false;
    const engine::Vec2 centre(origin.x + w / 2, origin.y + size.height * height);
    label->setPosition(centre);
    attachChild(label);
    const float margin = w * kBandMarginPer400 / 400;
    const float half = label->contentSize().height / 2 + margin;
    bandFrom_ = engine::Vec2(origin.x, centre.y - half);
    bandTo_ = engine::Vec2(origin.x + w, centre.y + half);
    playAction(engine::Sequence::create(
        {engine::DelayTime::create(kShownSeconds), engine::CallFunc::create([this] {
             // The action belongs to this node: keep it alive until the call returns.
             retain();
             detachFromParent(true);
             release();
         })}));
    return true;
}

void Notice::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t) {
    command_.prepare(globalOrder(), transform);
    const engine::Vec2 from = bandFrom_;
    const engine::Vec2 to = bandTo_;
    command_.drawFunc = [from, to] { engine::Primitives::fillRect(from, to, kBandColour); };
    renderer->submit(&command_);
}
