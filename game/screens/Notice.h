// A short line over any screen that answers a press which does nothing, then goes by itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Layer.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {
class LabelTTF;
}

// Laid in the scene of the screen that was pressed, above its overlays and below the help, as
// a dark band across the visible width with a white line in it. It takes no input: the screen
// beneath keeps answering while it shows. A newer notice in the same scene replaces it, so
// pressing a refused button again shows one line, not a pile.
class Notice : public engine::Layer {
public:
    static constexpr int kSceneOrder = 90;
    static constexpr float kShownSeconds = 2.5f;

    // Shows `text` in the scene of `screen`, centred at `height` (a fraction of the visible
    // height from its bottom). Null when `screen` is in no scene.
    static Notice* show(engine::Node* screen, const std::string& text, float height = 0.3f);
    // The notice showing in the scene, or null.
    static Notice* shownIn(engine::Node* scene);

    const std::string& text() const { return text_; }

    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;

protected:
    Notice() = default;

private:
    bool initialiseWith(const std::string& text, float height);

    engine::CustomCommand command_;
    std::string text_;
    engine::Vec2 bandFrom_;
    engine::Vec2 bandTo_;
};
