// Changes a node's opacity to a target over a duration.
#pragma once

#include <cstdint>

#include "engine/nodes/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    void start(Node* target) override;
    void applyProgress(float progress) override;
    FadeTo* reversed() const override { return nullptr; }
    FadeTo* duplicate() const override;

private:
    FadeTo() = default;

    float from_ = 0;
    std::uint8_t to_ = 0;
};

}  // namespace engine
