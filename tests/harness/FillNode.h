// A node that fills one rectangle with one colour: a backdrop or a patch under what a test draws.
#pragma once

#include <cstdint>

#include "engine/base/Node.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/renderer/CustomCommand.h"

namespace harness {

// Draws through a custom command with the draw primitives, as the game's custom-drawn layers do.
class FillNode : public engine::Node {
public:
    // The rectangle from `from` to `to` in the node's own space.
    static FillNode* create(const engine::Vec2& from, const engine::Vec2& to,
                            const engine::Color4F& colour);
    // The whole 800 x 1280 design area.
    static FillNode* backdrop(const engine::Color4F& colour);

    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;

private:
    FillNode() = default;
    engine::CustomCommand command_;
    engine::Vec2 from_;
    engine::Vec2 to_;
    engine::Color4F colour_;
};

}  // namespace harness
