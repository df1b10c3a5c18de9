// Scales a node uniformly to a target scale over a duration.
#pragma once

#include "engine/nodes/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);

    void start(Node* target) override;
    void applyProgress(float progress) override;
    ScaleTo* reversed() const override { return nullptr; }
    ScaleTo* duplicate() const override;

private:
    struct Scale3 {
        float x = 0, y = 0, z = 0;
    };

    ScaleTo() = default;
    bool initialise(float duration, Scale3 scale);

    Scale3 fromScale_;
    Scale3 toScale_;
    Scale3 scaleSpan_;
};

}  // namespace engine
