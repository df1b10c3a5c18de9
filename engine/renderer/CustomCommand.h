// A render command that runs a function: how layers draw with the immediate-mode primitives.
#pragma once

#include <functional>

#include "engine/renderer/RenderCommand.h"

namespace engine {

class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(kCustom) {}

    void prepare(float globalOrder) { globalOrder_ = globalOrder; }
    // Called by the renderer after it has drawn every quad queued before this command.
    void run() {
        if (drawFunc) drawFunc();
    }

    std::function<void()> drawFunc;
};

}  // namespace engine
