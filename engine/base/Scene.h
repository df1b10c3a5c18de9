// Root of a node tree that the director runs; one screen each.
#pragma once

#include "engine/base/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    std::string describe() const override;
    Scene* owningScene() override { return this; }
    // Sets the content size to the director's window size.
    bool initialise() override;
    // Transition scenes answer true; the director then leaves the enter and exit callbacks
    // of the scenes they connect to them.
    virtual bool isTransition() const { return false; }

protected:
    Scene();
};

}  // namespace engine
