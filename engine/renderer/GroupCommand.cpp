// A render command that stands for a whole render queue of its own, executed in its place.
#include "engine/renderer/GroupCommand.h"

#include "engine/renderer/Renderer.h"

namespace engine {

void GroupCommand::prepare(Renderer* renderer, float globalOrder) {
    globalOrder_ = globalOrder;
    queueIndex_ = renderer->createRenderQueue();
}

}  // namespace engine
