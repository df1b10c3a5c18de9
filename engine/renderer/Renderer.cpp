// Collects the drawing queued during traversal, sorts it, batches quads and executes it.
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/base/Director.h"
#include "engine/platform/Log.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/QuadCommand.h"

namespace engine {

Renderer::Renderer() : quads_(kMaxQuads), indices_(kMaxQuads * 6) {
    batchedQuads_.reserve(64);
}

Renderer::~Renderer() = default;

void Renderer::setUpBuffers() {
    if (glReady_) return;
    // Two triangles per quad sharing the edge between vertices 1 and 2 (bottom-left, top-right).
    for (int i = 0; i < kMaxQuads; ++i) {
        auto base = static_cast<GLushort>(i * 4);
        GLushort* six = &indices_[static_cast<std::size_t>(i) * 6];
        six[0] = base;
        six[1] = static_cast<GLushort>(base + 1);
        six[2] = static_cast<GLushort>(base + 2);
        six[3] = static_cast<GLushort>(base + 3);
        six[4] = static_cast<GLushort>(base + 2);
        six[5] = static_cast<GLushort>(base + 1);
    }
    glGenBuffers(2, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(TexturedQuad) * quads_.size(), quads_.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(GLushort) * indices_.size(), indices_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glReady_ = true;
}

void Renderer::releaseGLResources() {
    Primitives::releaseProgram();
    GLProgramState::releaseShared();
    GLProgramCache::destroyShared();
    if (glReady_) {
        glDeleteBuffers(2, buffers_);
        buffers_[0] = buffers_[1] = 0;
        glReady_ = false;
    }
    resetStateCache();
}

void Renderer::clear() {
    if (!glReady_) return;
    // Colour only: depth testing is off and nothing reads depth or stencil, and on a software
    // rasteriser clearing a depth buffer nobody reads was the costliest single step of a frame.
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::submit(RenderCommand* command) {
    if (command == nullptr) return;
    queue_.push(command);
}

std::size_t Renderer::queuedCommands() const {
    return queue_.size();
}

void Renderer::renderAll() {
    rendering_ = true;
    if (glReady_) {
        drawCalls_ = 0;
        drawnVertices_ = 0;
        queue_.sort();
        executeQueue();
        flush();
        Director* director = Director::existingInstance();
        if (director != nullptr && director->statisticsShown()) {
            // Once a second of frames is enough for a log someone reads.
            double interval = director->frameInterval();
            unsigned every =
                interval > 0.0 ? static_cast<unsigned>(std::lround(1.0 / interval)) : 1;
            if (every == 0 || director->framesDrawn() % every == 0) {
                trace("%s", statisticsLine().c_str());
            }
        }
    }
    queue_.clear();
    batchedQuads_.clear();
    quadsInBuffer_ = 0;
    lastMaterialId_ = 0;
    rendering_ = false;
}

void Renderer::executeQueue() {
    // A copy: a custom command that submits more commands while we walk would move the lists.
    std::vector<RenderCommand*> ordered;
    ordered.reserve(queue_.size());
    ordered.insert(ordered.end(), queue_.negative().begin(), queue_.negative().end());
    ordered.insert(ordered.end(), queue_.zero().begin(), queue_.zero().end());
    ordered.insert(ordered.end(), queue_.positive().begin(), queue_.positive().end());
    for (RenderCommand* command : ordered)
        execute(command);
}

void Renderer::execute(RenderCommand* command) {
    switch (command->kind()) {
        case RenderCommand::Kind::Quad:
            queueQuads(static_cast<QuadCommand*>(command));
            break;
        case RenderCommand::Kind::Custom: {
            flush();
            auto* custom = static_cast<CustomCommand*>(command);
            Director* director = Director::existingInstance();
            if (director == nullptr) {
                custom->run();
                break;
            }
            director->saveMatrix(MatrixStack::ModelView);
            director->replaceTopMatrix(MatrixStack::ModelView, custom->transform());
            custom->run();
            director->restoreMatrix(MatrixStack::ModelView);
            break;
        }
    }
}

void Renderer::queueQuads(QuadCommand* command) {
    int count = command->quadCount();
    if (count <= 0 || command->quads() == nullptr) return;
    const Mat4& mv = command->modelView();
    const TexturedQuad* source = command->quads();
    while (count > 0) {
        if (quadsInBuffer_ + count > kMaxQuads) drawBatchedQuads();
        // A single command larger than a whole buffer is drawn in buffer-sized pieces.
        int take = std::min(count, kMaxQuads - quadsInBuffer_);
        batchedQuads_.push_back(command);
        TexturedQuad* target = &quads_[static_cast<std::size_t>(quadsInBuffer_)];
        std::copy(source, source + take, target);
        for (int q = 0; q < take; ++q) {
            QuadVertex* v[4] = {&target[q].topLeft, &target[q].bottomLeft, &target[q].topRight,
                                &target[q].bottomRight};
            for (QuadVertex* vertex : v)
                vertex->position = mv.transformPoint(vertex->position);
        }
        quadsInBuffer_ += take;
        pieceCounts_.push_back(take);
        source += take;
        count -= take;
    }
}

void Renderer::drawBatchedQuads() {
    if (quadsInBuffer_ == 0 || batchedQuads_.empty()) {
        batchedQuads_.clear();
        pieceCounts_.clear();
        quadsInBuffer_ = 0;
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(TexturedQuad) * static_cast<std::size_t>(quadsInBuffer_),
                 quads_.data(), GL_DYNAMIC_DRAW);
    cachedEnableAttributes(kAttribBitPosColorTex);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, texCoord)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);

    int start = 0;
    int pending = 0;
    auto drawPending = [&]() {
        glDrawElements(
            GL_TRIANGLES, pending * 6, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(start) * 6 * sizeof(GLushort)));
        addDrawCall(static_cast<std::uint32_t>(pending) * 6);
        start += pending;
        pending = 0;
    };
    for (std::size_t i = 0; i < batchedQuads_.size(); ++i) {
        QuadCommand* command = batchedQuads_[i];
        std::uint32_t id = command->materialId();
        if (id != lastMaterialId_ || id == 0) {
            if (pending > 0) drawPending();
            command->useMaterial();
            lastMaterialId_ = id;
        }
        pending += pieceCounts_[i];
    }
    if (pending > 0) drawPending();

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    batchedQuads_.clear();
    pieceCounts_.clear();
    quadsInBuffer_ = 0;
}

void Renderer::flush() {
    drawBatchedQuads();
    lastMaterialId_ = 0;
}

bool Renderer::isOnScreen(const Mat4& t, const Size& size) const {
    Director* director = Director::existingInstance();
    Size window = director != nullptr ? director->windowSize() : Size();
    float halfW = window.width / 2.0f;
    float halfH = window.height / 2.0f;
    float hx = size.width / 2.0f;
    float hy = size.height / 2.0f;
    Vec3 centre = t.transformPoint(Vec3(hx, hy, 0.0f));
    float cx = centre.x - halfW;
    float cy = centre.y - halfH;
    float ex = std::max(std::fabs(t.m[0] * hx - t.m[4] * hy), std::fabs(t.m[4] * hy + t.m[0] * hx));
    float ey = std::max(std::fabs(t.m[1] * hx - t.m[5] * hy), std::fabs(t.m[5] * hy + t.m[1] * hx));
    return std::fabs(cx) - ex < halfW && std::fabs(cy) - ey < halfH;
}

std::string Renderer::statisticsLine() const {
    char line[96];
    std::snprintf(line, sizeof line, "Renderer: %u draw calls, %u vertices", drawCalls_,
                  drawnVertices_);
    return line;
}

}  // namespace engine
