// The frame grid both run loops step on.
#include "engine/platform/FramePacer.h"

#include <algorithm>

#include "engine/platform/LoopClient.h"

namespace engine {

std::int64_t FramePacer::stepAt(std::int64_t wanted) const {
    if (wanted == LoopClient::kNever) return wanted;
    return std::max(wanted, due_ - earlyTicks_);
}

void FramePacer::stepped(std::int64_t end, std::int64_t interval) {
    due_ += interval + 1;
    if (due_ <= end) due_ = end + interval + 1;
}

}  // namespace engine
