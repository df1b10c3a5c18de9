// Renderer: frame clearing and the per-frame execution of queued drawing.
#include "engine/renderer/Renderer.h"

#include <GL/glew.h>

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

void Renderer::setUpBuffers() {
    glReady_ = true;
}

void Renderer::clear() {
    if (!glReady_) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::renderAll() {
    rendering_ = true;
    // No command kinds exist yet, so there is nothing queued to execute.
    rendering_ = false;
}

}  // namespace engine
