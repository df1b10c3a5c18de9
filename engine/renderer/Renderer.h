// Collects the drawing queued during traversal, sorts it, batches quads and executes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Mat4.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/renderer/FrameDamage.h"
#include "engine/renderer/KeptFrame.h"
#include "engine/renderer/OpenGL.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/TexturedQuad.h"

namespace engine {

class QuadCommand;
class RenderCommand;

class Renderer : public Ref {
public:
    // The most quads whose 4 vertices each 16-bit indices can address (65536 / 6, rounded down).
    static constexpr int kMaxQuads = 10922;

    Renderer();
    ~Renderer() override;

    // Creates the GL buffers; called when the director gets a view with a GL context.
    void setUpBuffers();
    // Deletes the GL buffers and every process-wide GL object of the drawing code (programs,
    // program states, primitives' program, state cache); called at tear-down while the context
    // still exists.
    void releaseGLResources();
    // Clears the colour buffer at the start of a drawn frame.
    void clear();

    // Queues the command for this frame. Plain reference: the node that owns the command keeps
    // it alive until renderAll returns.
    void submit(RenderCommand* command);
    // Sorts and executes everything queued since the last call, then empties the queue.
    void renderAll();

    // The director's frame: everything queued is sorted and the window's picture made from it.
    // Drawing only what changed (the default), the draws are compared with the last frame's
    // (FrameDamage) and only the damaged rectangles are cleared and drawn again, clipped to
    // them: straight into the back buffer where the window keeps it between frames
    // (GLView::keepsBackBuffer), otherwise over a kept copy of the picture put back first
    // (KeptFrame). `whole` (or damageAll, a new size, viewport or projection) redraws all of it.
    // Otherwise, or where GL keeps no picture, the frame is cleared and drawn whole.
    void drawFrame(bool whole);
    // Before the traversal of a frame that drawFrame will draw.
    void beginFrame();
    void setDamageOnly(bool on);
    // The next frame redraws the whole window (a scene change, an exposure, a resize).
    void damageAll() { wholeNext_ = true; }
    // What the last drawFrame redrew, in window pixels: the whole window as one rectangle,
    // nothing when no pixel changed.
    const std::vector<PixelRect>& lastDamage() const { return lastDamage_; }
    // The same as the window's boxes, for presenting only them.
    std::vector<PixelBox> lastDamageBoxes() const;

    // Whether a node of `size` under `transform` can touch the window (design units; ignores
    // perspective).
    bool isOnScreen(const Mat4& transform, const Size& size) const;

    // Counters of the last executed frame, also fed by the immediate-mode primitives.
    void addDrawCall(std::uint32_t vertices) {
        ++drawCalls_;
        drawnVertices_ += vertices;
    }
    std::uint32_t drawCalls() const { return drawCalls_; }
    std::uint32_t drawnVertices() const { return drawnVertices_; }
    std::string statisticsLine() const;

    std::size_t queuedCommands() const;

private:
    void orderQueue();
    void executeOrdered();
    // Lists every draw of the ordered queue with FrameDamage, as it would land in the window.
    void listDraws(const Mat4& projection, const GLint viewport[4]);
    void logStatistics();
    void endFrame();
    void executeQueue();
    void execute(RenderCommand* command);
    void queueQuads(QuadCommand* command);
    void drawBatchedQuads();
    void flush();

    RenderQueue queue_;
    std::vector<QuadCommand*> batchedQuads_;  // plain references, for the current batch only
    std::vector<int> pieceCounts_;  // quads of each batchedQuads_ entry held in the buffer
    std::uint32_t lastMaterialId_ = 0;
    std::vector<TexturedQuad> quads_;  // CPU-side vertex buffer, in drawing space
    std::vector<GLushort> indices_;
    GLuint buffers_[2] = {0, 0};  // vertices, indices
    int quadsInBuffer_ = 0;
    std::uint32_t drawCalls_ = 0;
    std::uint32_t drawnVertices_ = 0;
    bool rendering_ = false;
    std::vector<RenderCommand*> ordered_;  // this frame's commands in drawing order
    FrameDamage damage_;
    KeptFrame kept_;
    std::vector<PixelRect> lastDamage_;
    Mat4 lastProjection_;
    GLint lastViewport_[4] = {0, 0, 0, 0};
    bool damageOnly_ = true;
    bool wholeNext_ = true;
    bool clearedAtBegin_ = false;
    bool glReady_ = false;  // GL calls are made only once a context exists
};

}  // namespace engine
