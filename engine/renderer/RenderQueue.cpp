// The commands of one queue, split by the sign of their global order.
#include "engine/renderer/RenderQueue.h"

#include <algorithm>

#include "engine/renderer/RenderCommand.h"

namespace engine {

namespace {

// Files each command by the sign of its global order, so the renderer can walk negatives, zeros
// and positives in turn. push reads the order once, so changing it later does not move a command
// to another list.
bool lowerOrder(const RenderCommand* a, const RenderCommand* b) {
    return a->globalOrder() < b->globalOrder();
}

}  // namespace

void RenderQueue::push(RenderCommand* command) {
    float order = command->globalOrder();
    if (order < 0.0f) {
        negative_.push_back(command);
    } else if (order > 0.0f) {
        positive_.push_back(command);
    } else {
        // A NaN order fails both comparisons and lands here, outside the sorted lists.
        zero_.push_back(command);
    }
}

void RenderQueue::sort() {
    std::stable_sort(negative_.begin(), negative_.end(), lowerOrder);
    std::stable_sort(positive_.begin(), positive_.end(), lowerOrder);
}

void RenderQueue::clear() {
    negative_.clear();
    zero_.clear();
    positive_.clear();
}

}  // namespace engine
