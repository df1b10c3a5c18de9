// Makes a node invisible at once.
#pragma once

#include "engine/nodes/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();

    void applyProgress(float progress) override;
    // A Show.
    ActionInstant* reversed() const override;
    Hide* duplicate() const override { return create(); }

private:
    Hide() = default;
};

}  // namespace engine
