// A node that fills one rectangle with one colour: a backdrop or a patch under what a test draws.
#include "tests/harness/FillNode.h"

#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"

namespace harness {

FillNode* FillNode::create(const engine::Vec2& from, const engine::Vec2& to,
                           const engine::Color4F& colour) {
    FillNode* node = engine::initialisedOrNothing(new FillNode());
    if (node) {
        node->from_ = from;
        node->to_ = to;
        node->colour_ = colour;
    }
    return node;
}

FillNode* FillNode::backdrop(const engine::Color4F& colour) {
    return create(engine::Vec2(0, 0), engine::Vec2(800, 1280), colour);
}

void FillNode::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t) {
    command_.prepare(globalOrder(), transform);
    command_.drawFunc = [from = from_, to = to_, colour = colour_] {
        engine::Primitives::fillRect(from, to, colour);
    };
    renderer->submit(&command_);
}

}  // namespace harness
