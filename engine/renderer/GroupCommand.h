// A render command that stands for a whole render queue of its own, executed in its place.
#pragma once

#include "engine/renderer/RenderCommand.h"

namespace engine {

class Renderer;

class GroupCommand : public RenderCommand {
public:
    GroupCommand() : RenderCommand(Kind::Group) {}

    // Takes a fresh queue from the renderer; commands submitted between the renderer's
    // pushGroup(queueIndex()) and popGroup() land in it.
    void prepare(Renderer* renderer, float globalOrder);
    int queueIndex() const { return queueIndex_; }

private:
    int queueIndex_ = 0;
};

}  // namespace engine
