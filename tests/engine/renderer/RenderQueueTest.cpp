// Render queues: split by the sign of the global order, sorted stably within each sign.
#include "engine/renderer/RenderQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/renderer/CustomCommand.h"

using engine::CustomCommand;
using engine::RenderCommand;
using engine::RenderQueue;

namespace {

// Pushes ten commands with mixed global orders, sorts the queue and compares its three lists by
// the commands' original indices. The ties at -1 (indices 2 and 7) and at 2 (3 and 6) show that
// equal orders keep their submission order.
TEST(RenderQueue, SortsNegativeAndPositiveStablyAndKeepsZeroInSubmissionOrder) {
    const float orders[] = {3, 0, -1, 2, 0, -5, 2, -1, 0, 1};
    // Sized once, before any push: the queue holds pointers to these elements, and growing the
    // vector would move them.
    std::vector<CustomCommand> commands(std::size(orders));
    RenderQueue queue;
    for (size_t i = 0; i < commands.size(); ++i) {
        commands[i].prepare(orders[i], engine::Mat4());
        queue.push(&commands[i]);
    }
    queue.sort();
    // Turns each pointer back into its index by subtracting the start of the contiguous vector.
    auto indices = [&](const std::vector<RenderCommand*>& list) {
        std::vector<size_t> out;
        for (RenderCommand* c : list)
            out.push_back(static_cast<size_t>(static_cast<CustomCommand*>(c) - commands.data()));
        return out;
    };
    EXPECT_EQ(indices(queue.negative()), (std::vector<size_t>{5, 2, 7}));
    EXPECT_EQ(indices(queue.zero()), (std::vector<size_t>{1, 4, 8}));
    EXPECT_EQ(indices(queue.positive()), (std::vector<size_t>{9, 3, 6, 0}));
    EXPECT_EQ(queue.size(), commands.size());
    queue.clear();
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
