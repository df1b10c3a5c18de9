// Base of everything a node queues with the renderer during traversal.
#pragma once

namespace engine {

class RenderCommand {
public:
    enum Kind { kUnknown = 0, kQuad = 1, kCustom = 2, kBatch = 3, kGroup = 4, kMesh = 5 };

    virtual ~RenderCommand() = default;

    Kind kind() const { return kind_; }
    float globalOrder() const { return globalOrder_; }

protected:
    explicit RenderCommand(Kind kind) : kind_(kind) {}

    Kind kind_ = kUnknown;
    float globalOrder_ = 0.0f;
};

}  // namespace engine
