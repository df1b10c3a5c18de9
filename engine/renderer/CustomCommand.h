// A render command that runs a function: how layers draw with the immediate-mode primitives.
#pragma once

#include <functional>

#include "engine/core/Mat4.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Kind::Custom) {}

    // The transform is the node's model-view matrix for this frame: the renderer makes it the
    // director's current model-view matrix while `drawFunc` runs, so the function draws in the
    // node's own space and needs no matrix bookkeeping of its own.
    void prepare(float globalOrder, const Mat4& transform) {
        globalOrder_ = globalOrder;
        transform_ = transform;
    }
    const Mat4& transform() const { return transform_; }

    // Called by the renderer after it has drawn every quad queued before this command, with the
    // command's transform loaded.
    void run() {
        if (drawFunc) drawFunc();
    }

    std::function<void()> drawFunc;

private:
    Mat4 transform_;
};

}  // namespace engine
