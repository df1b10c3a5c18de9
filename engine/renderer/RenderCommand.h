// Base of everything a node queues with the renderer during traversal.
#pragma once

namespace engine {

class RenderCommand {
public:
    enum class Kind { Quad, Custom };

    virtual ~RenderCommand() = default;

    Kind kind() const { return kind_; }
    float globalOrder() const { return globalOrder_; }

protected:
    explicit RenderCommand(Kind kind) : kind_(kind) {}

    Kind kind_;
    float globalOrder_ = 0.0f;
};

}  // namespace engine
