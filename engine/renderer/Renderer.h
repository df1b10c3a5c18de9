// Collects the drawing queued during traversal and executes it once per frame.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Renderer : public Ref {
public:
    Renderer();
    ~Renderer() override;

    // Creates the GL objects; called when the director gets a view with a GL context.
    void setUpBuffers();
    // Clears the colour and depth buffers at the start of a drawn frame.
    void clear();
    // Executes the commands queued since the last call, then empties the queues.
    void renderAll();

    bool glReady() const { return glReady_; }
    bool isRendering() const { return rendering_; }

private:
    bool glReady_ = false;  // GL calls are made only once a context exists
    bool rendering_ = false;
};

}  // namespace engine
