// The commands of one queue, split by the sign of their global order.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class RenderCommand;

class RenderQueue {
public:
    // Plain reference: the node that queued the command keeps it alive through the frame.
    void push(RenderCommand* command);
    // Orders the negative and positive lists by ascending global order; equal orders keep
    // their submission order. The zero list always keeps submission order.
    void sort();
    void clear();
    std::size_t size() const { return negative_.size() + zero_.size() + positive_.size(); }

    const std::vector<RenderCommand*>& negative() const { return negative_; }
    const std::vector<RenderCommand*>& zero() const { return zero_; }
    const std::vector<RenderCommand*>& positive() const { return positive_; }

private:
    std::vector<RenderCommand*> negative_;
    std::vector<RenderCommand*> zero_;
    std::vector<RenderCommand*> positive_;
};

}  // namespace engine
