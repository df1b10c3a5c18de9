// Collects the drawing queued during traversal, sorts it, batches quads and executes it.
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include <xxhash.h>

#include <climits>
#include <cstdint>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/QuadCommand.h"

namespace engine {

// Gathers the commands nodes submit during traversal and turns them into as few GL draws as their
// order allows. A frame runs beginFrame, the submits, then drawFrame, which sorts the queue,
// copies it into ordered_, asks listDraws what changed, and replays the list once for the whole
// window or once per damaged rectangle. While replaying, quads collect in the CPU array quads_
// until the array fills, a custom command arrives or the list ends. renderAll is the plainer path:
// it draws everything once, with neither clearing nor damage tracking. Both paths finish in
// endFrame, which drops the queued pointers. GL work waits until setUpBuffers has run.
Renderer::Renderer() : quads_(kMaxQuads), indices_(kMaxQuads * 6) {
    batchedQuads_.reserve(64);
}

Renderer::~Renderer() = default;

void Renderer::setUpBuffers() {
    if (glReady_) return;
    // Two triangles per quad sharing the edge between vertices 1 and 2 (bottom-left, top-right).
    for (int i = 0; i < kMaxQuads; ++i) {
        // Indices are 16-bit, so kMaxQuads * 4 must not exceed 65536 or the cast would wrap and
        // point at the wrong vertices. Quad 1 has base 4 and gets the indices 4, 5, 6, 7, 6, 5,
        // which gives both of its triangles the same winding.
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
    // The index pattern depends on a quad's position in the buffer and not on its contents, so it
    // is uploaded once here, while the vertices are uploaded again for every batch.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(GLushort) * indices_.size(), indices_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glReady_ = true;
}

// Must run while the GL context still exists. Afterwards glReady_ is false, so drawing is skipped
// until setUpBuffers creates the buffers again, and wholeNext_ makes the next damage-tracked frame
// repaint everything, since the kept picture is gone.
void Renderer::releaseGLResources() {
    Primitives::releaseProgram();
    GLProgramState::releaseShared();
    GLProgramCache::destroyShared();
    kept_.release();
    wholeNext_ = true;
    if (glReady_) {
        glDeleteBuffers(2, buffers_);
        buffers_[0] = buffers_[1] = 0;
        glReady_ = false;
    }
    // GL may give a deleted object's number to a new one. A cache that still remembered the old
    // number could take a needed bind for a redundant one.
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
        logStatistics();
    }
    // Runs even without GL: the queue holds plain pointers to commands owned by nodes, and they
    // must not outlive the frame.
    endFrame();
}

void Renderer::logStatistics() {
    Director* director = Director::existingInstance();
    if (director != nullptr && director->statisticsShown()) {
        // Once a second of frames is enough for a log someone reads.
        double interval = director->frameInterval();
        // A frame interval of 1/60 s gives 60, so one line per 60 frames. An interval above two
        // seconds rounds to 0, and the test for 0 below then logs every frame instead of dividing
        // by zero.
        unsigned every = interval > 0.0 ? static_cast<unsigned>(std::lround(1.0 / interval)) : 1;
        if (every == 0 || director->framesDrawn() % every == 0) {
            trace("%s", statisticsLine().c_str());
        }
    }
}

void Renderer::endFrame() {
    queue_.clear();
    batchedQuads_.clear();
    quadsInBuffer_ = 0;
    lastMaterialId_ = 0;
    rendering_ = false;
}

void Renderer::beginFrame() {
    // Drawing whole frames into the window, the clear comes before the traversal, as it always
    // did: whatever draws straight through GL while it is traversed stays in the picture.
    Director* director = Director::existingInstance();
    GLView* view = director != nullptr ? director->view() : nullptr;
    const bool backKept = view != nullptr && view->keepsBackBuffer();
    // Three cases: with damage tracking off the clear happens here; with tracking on and some way
    // to keep the picture it must wait, because drawFrame may need to clear only parts; with
    // tracking on but neither a kept back buffer nor a possible copy, frames are whole again and
    // the clear returns here.
    clearedAtBegin_ = glReady_ && (!damageOnly_ || (!backKept && !kept_.possible()));
    if (clearedAtBegin_) glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::setDamageOnly(bool on) {
    // Setting the same value again must change nothing, or a caller repeating it each frame would
    // force a whole repaint every time.
    if (on == damageOnly_) return;
    damageOnly_ = on;
    // Frames drawn with tracking off are not copied into the kept picture, so the first tracked
    // frame cannot build on it.
    wholeNext_ = true;
    if (!on) kept_.release();
}

void Renderer::drawFrame(bool whole) {
    rendering_ = true;
    if (!glReady_) {
        endFrame();
        return;
    }
    drawCalls_ = 0;
    drawnVertices_ = 0;
    queue_.sort();
    // The commands are walked several times below, once for listing and once per damaged
    // rectangle, so the order is fixed in ordered_ first.
    orderQueue();
    Director* director = Director::existingInstance();
    GLView* view = director != nullptr ? director->view() : nullptr;
    const Size frame = view != nullptr ? view->frameSize() : Size();
    const int width = static_cast<int>(frame.width);
    const int height = static_cast<int>(frame.height);
    // Where the window keeps the back buffer between frames, it is the kept picture itself.
    const bool backKept = view != nullptr && view->keepsBackBuffer();
    // The separate copy is not needed here. Calling this every frame costs little, as release
    // skips objects that are already gone.
    if (backKept) kept_.release();
    // prepare is reached only when the window does not keep its own back buffer. If it fails, this
    // same frame falls through to the whole redraw below.
    if (damageOnly_ && director != nullptr && (backKept || kept_.prepare(width, height))) {
        const Mat4 projection = director->topMatrix(MatrixStack::Projection);
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        damage_.begin(width, height);
        const bool sameViewport = std::equal(viewport, viewport + 4, lastViewport_);
        // Neither the projection nor the viewport is part of the looks that listDraws computes, so
        // a change in either has to damage the whole window explicitly. A freshly made copy holds
        // no picture yet and needs the same.
        if (whole || wholeNext_ || (!backKept && kept_.fresh()) || projection != lastProjection_ ||
            !sameViewport) {
            damage_.damageAll();
        }
        // Cleared only on the tracked path, so a request made while frames are drawn whole stays
        // pending until tracking works again.
        wholeNext_ = false;
        lastProjection_ = projection;
        std::copy(viewport, viewport + 4, lastViewport_);
        // Must come between begin and finish: it reports each draw of this frame to damage_, and
        // finish then yields the rectangles to repaint.
        listDraws(projection, viewport);
        lastDamage_ = damage_.finish();
        if (damage_.whole()) {
            glClear(GL_COLOR_BUFFER_BIT);
            executeOrdered();
        } else {
            // Swapped, the back buffer holds nothing defined since the last frame.
            if (!backKept) kept_.restore();
            if (!lastDamage_.empty()) {
                glEnable(GL_SCISSOR_TEST);
                for (const PixelRect& r : lastDamage_) {
                    // Rectangles store exclusive end corners while GL wants a size: {10, 20, 110,
                    // 70} becomes origin 10, 20 with width 100 and height 50.
                    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
                    // The scissor limits the clear as well as the draws. Since it wipes everything
                    // inside the rectangle, unchanged neighbours and backgrounds too, the full
                    // command list is replayed and not just the commands that changed.
                    glClear(GL_COLOR_BUFFER_BIT);
                    executeOrdered();
                }
                glDisable(GL_SCISSOR_TEST);
            }
        }
        // Has to follow the drawing and precede the buffer swap, while the back buffer still holds
        // the finished picture.
        if (!backKept) kept_.keep(lastDamage_);
    } else {
        lastDamage_.assign(1, PixelRect{0, 0, width, height});
        // A second clear would erase what was drawn straight through GL during traversal. It is
        // still needed when beginFrame expected a kept picture and prepare then failed.
        if (!clearedAtBegin_) glClear(GL_COLOR_BUFFER_BIT);
        executeOrdered();
    }
    clearedAtBegin_ = false;
    logStatistics();
    endFrame();
}

namespace {

// Folds what decides a draw's pixels into its look.
struct Look {
    XXH64_state_t* state;
    Look() : state(XXH64_createState()) { XXH64_reset(state, 0); }
    ~Look() { XXH64_freeState(state); }
    // The state is freed in the destructor, so a copy would free it twice.
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
    template <typename T>
    void add(const T& value) {
        // The value's raw bytes are hashed. Taking it by reference lets a built-in array be hashed
        // whole instead of decaying to a pointer.
        XXH64_update(state, &value, sizeof value);
    }
    void addBytes(const void* bytes, std::size_t length) { XXH64_update(state, bytes, length); }
    std::uint64_t value() const { return XXH64_digest(state); }
};

// Grows a box of window pixels over the points, projected through `mvp` into the viewport;
// false when a point lies at or behind the eye (the box is then unknown).
struct Box {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    bool any = false;
    bool unbounded = false;

    void add(const Mat4& mvp, const GLint viewport[4], float x, float y, float z) {
        const Vec4 clip = mvp.transform(Vec4{x, y, z, 1.0f});
        // Written as a negated comparison so that a NaN w also counts as unbounded. Dividing by a
        // w near zero or below it would throw the point far off or mirror it.
        if (!(clip.w > 1e-6f)) {
            unbounded = true;
            return;
        }
        // Maps -1..1 onto the viewport: with origin 0 and width 800, a projected x of 0.5 gives
        // (0.5 + 1) * 0.5 * 800 = 600.
        const float wx = static_cast<float>(viewport[0]) +
                         (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
        const float wy = static_cast<float>(viewport[1]) +
                         (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
        if (!any) {
            x0 = x1 = wx;
            y0 = y1 = wy;
            any = true;
        } else {
            x0 = std::min(x0, wx);
            x1 = std::max(x1, wx);
            y0 = std::min(y0, wy);
            y1 = std::max(y1, wy);
        }
    }

    PixelRect pixels() const {
        // A quarter of the integer range lies far beyond any window, yet the width x1 - x0 still
        // fits in an int, which the full range would overflow.
        if (unbounded) return PixelRect{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};
        if (!any) return PixelRect{};
        // Not a finite box: the whole window, to be safe.
        if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
            return PixelRect{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};
        auto low = [](float v) { return static_cast<int>(std::max(std::floor(v), -1e8f)); };
        auto high = [](float v) { return static_cast<int>(std::min(std::ceil(v), 1e8f)); };
        // Rounds outward so that partly covered pixels are included: 10.2 to 19.5 becomes 10 to
        // 20.
        return PixelRect{low(x0), low(y0), high(x1), high(y1)};
    }
};

// What listShape needs besides the shape itself: mvp places the box in the window, modelView goes
// into the look. It lives on the stack of listDraws and borrows the viewport, so it is valid only
// while that one command is being listed.
struct ShapeListing {
    FrameDamage* damage;
    Mat4 modelView;
    Mat4 mvp;
    const GLint* viewport;
};

// Stands in for drawing while listDraws runs a custom command. Each shape is reported separately,
// so one command may add several entries to damage_, or none.
void listShape(void* context, const Vec2* vertices, unsigned count, const Color4F& color) {
    auto* listing = static_cast<ShapeListing*>(context);
    Box box;
    for (unsigned i = 0; i < count; ++i)
        box.add(listing->mvp, listing->viewport, vertices[i].x, vertices[i].y, 0.0f);
    Look look;
    look.add(std::uint32_t{0x5348});  // shapes never look like quads
    look.add(listing->modelView.m);
    look.add(color);
    look.addBytes(vertices, sizeof(Vec2) * count);
    listing->damage->add(look.value(), box.pixels());
}

}  // namespace

// Reports every draw in ordered_ to damage_ as a look, a hash of what decides its pixels, and a
// box, the window area it can touch. It uses the director unchecked, which holds because drawFrame
// calls it only after finding one.
void Renderer::listDraws(const Mat4& projection, const GLint viewport[4]) {
    Director* director = Director::existingInstance();
    for (RenderCommand* command : ordered_) {
        if (command->kind() == RenderCommand::Kind::Quad) {
            auto* quad = static_cast<QuadCommand*>(command);
            const int count = quad->quadCount();
            const TexturedQuad* quads = quad->quads();
            if (count <= 0 || quads == nullptr) continue;
            // The renderer moves the vertices by the model-view matrix; the shader projects.
            const Mat4 mvp = projection * quad->modelView();
            Box box;
            for (int q = 0; q < count; ++q) {
                for (const QuadVertex* v : {&quads[q].topLeft, &quads[q].bottomLeft,
                                            &quads[q].topRight, &quads[q].bottomRight}) {
                    box.add(mvp, viewport, v->position.x, v->position.y, v->position.z);
                }
            }
            const GLProgramState* state = quad->programState();
            const GLProgram* program = state != nullptr ? state->program() : nullptr;
            // Uniforms of its own, or the clock or chance in the shader: its pixels may change
            // from frame to frame whatever the vertices say.
            if (state == nullptr || program == nullptr || state->hasUserUniforms() ||
                (program->usedBuiltins() & (GLProgram::kUsesTime | GLProgram::kUsesRandom))) {
                // No look is computed, because equal inputs would not prove equal pixels.
                damage_.addVolatile(box.pixels());
                continue;
            }
            Look look;
            look.add(quad->modelView().m);
            look.add(quad->texture());
            // The texture's name stays the same when new texels are uploaded into it, so the name
            // alone would miss that change.
            look.add(textureGeneration(quad->texture()));
            look.add(program->programName());
            look.add(quad->blend().source);
            look.add(quad->blend().destination);
            // Hashes the vertices as the node stores them, before any transform; the model-view
            // matrix hashed above accounts for movement.
            look.addBytes(quads, sizeof(TexturedQuad) * static_cast<std::size_t>(count));
            damage_.add(look.value(), box.pixels());
        } else {
            auto* custom = static_cast<CustomCommand*>(command);
            ShapeListing listing{&damage_, custom->transform(), projection * custom->transform(),
                                 viewport};
            // From here the callback's shapes go to listShape and nothing is drawn through
            // Primitives. The callback runs again for each replay in executeOrdered, so within one
            // frame it may run several times and should produce the same shapes each time.
            Primitives::listShapesInstead(listShape, &listing);
            director->saveMatrix(MatrixStack::ModelView);
            director->replaceTopMatrix(MatrixStack::ModelView, custom->transform());
            custom->run();
            director->restoreMatrix(MatrixStack::ModelView);
            // Must be undone before listing goes out of scope; otherwise later shapes would reach
            // a dead pointer and never be drawn.
            Primitives::listShapesInstead(nullptr, nullptr);
        }
    }
}

void Renderer::orderQueue() {
    // A copy: a custom command that submits more commands while we walk would move the lists.
    ordered_.clear();
    ordered_.reserve(queue_.size());
    // Negative, zero, positive: joined in this sequence, the three lists run in ascending global
    // order. Commands submitted during the walk land in queue_ only and are dropped by endFrame
    // without being drawn.
    ordered_.insert(ordered_.end(), queue_.negative().begin(), queue_.negative().end());
    ordered_.insert(ordered_.end(), queue_.zero().begin(), queue_.zero().end());
    ordered_.insert(ordered_.end(), queue_.positive().begin(), queue_.positive().end());
}

void Renderer::executeOrdered() {
    for (RenderCommand* command : ordered_)
        execute(command);
    // Quads at the end of the list have no later command to push them out, and inside a damaged
    // rectangle they must be drawn before the scissor moves on.
    flush();
}

// The single-pass counterpart of orderQueue and executeOrdered for renderAll, which does the final
// flush itself.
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
            // Quads queued earlier belong beneath this command's drawing, so they go out first.
            // flush also forgets the last material, since the callback may change program, texture
            // or blend.
            flush();
            auto* custom = static_cast<CustomCommand*>(command);
            Director* director = Director::existingInstance();
            if (director == nullptr) {
                custom->run();
                break;
            }
            director->saveMatrix(MatrixStack::ModelView);
            // By now traversal has left its own matrix on the stack, so the transform stored with
            // the command is put in place for the callback and taken away afterwards.
            director->replaceTopMatrix(MatrixStack::ModelView, custom->transform());
            custom->run();
            director->restoreMatrix(MatrixStack::ModelView);
            break;
        }
    }
}

// Copies the command's quads into the shared array and moves them by its model-view matrix on the
// CPU. Quads of different nodes then share one coordinate space, which is what lets them go out in
// one draw call.
void Renderer::queueQuads(QuadCommand* command) {
    int count = command->quadCount();
    if (count <= 0 || command->quads() == nullptr) return;
    const Mat4& mv = command->modelView();
    const TexturedQuad* source = command->quads();
    while (count > 0) {
        // Draws what has gathered when the rest will not fit. A command of kMaxQuads + 10 quads
        // first empties the buffer if anything is in it, then fills it completely, draws that on
        // the next round, and leaves 10 quads waiting.
        if (quadsInBuffer_ + count > kMaxQuads) drawBatchedQuads();
        // A single command larger than a whole buffer is drawn in buffer-sized pieces.
        int take = std::min(count, kMaxQuads - quadsInBuffer_);
        // Pushed once per piece, together with one entry in pieceCounts_, so index i in both lists
        // describes the same run of quads.
        batchedQuads_.push_back(command);
        TexturedQuad* target = &quads_[static_cast<std::size_t>(quadsInBuffer_)];
        // Works on a copy: the node's quads must stay untransformed, because the same command may
        // be replayed for another rectangle or compared with the next frame.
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

// Uploads the gathered quads once, then walks the pieces and issues one draw call for each run of
// equal material. lastMaterialId_ survives the call, so a command split over two buffers does not
// bind its material again.
void Renderer::drawBatchedQuads() {
    if (quadsInBuffer_ == 0 || batchedQuads_.empty()) {
        batchedQuads_.clear();
        pieceCounts_.clear();
        quadsInBuffer_ = 0;
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    // Sends only the filled front part of quads_. Giving the buffer a new store spares GL from
    // waiting for earlier draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, sizeof(TexturedQuad) * static_cast<std::size_t>(quadsInBuffer_),
                 quads_.data(), GL_DYNAMIC_DRAW);
    cachedEnableAttributes(kAttribBitPosColorTex);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, texCoord)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);

    int start = 0;
    int pending = 0;
    auto drawPending = [&]() {
        // Pieces of 3 and 2 quads with one material, then 4 with another, make two calls: 30
        // indices from byte 0, then 24 indices from byte 5 * 6 * 2 = 60.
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
        // The pending run has to be drawn before useMaterial changes the state it relies on. Id 0
        // never matches, not even another 0, so such commands always bind their own material.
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
    // Id 0 forces the next batch to bind its material, whatever other code did to the GL state in
    // between.
    lastMaterialId_ = 0;
}

// Compares the distance between the centres of the box and the window with the sum of their half
// sizes, on each axis. `t` must map into window units; depth and perspective are ignored. A box
// that only touches an edge counts as off screen: in an 800-wide window, a 100-wide box centred at
// x = -50 gives 450 - 50 = 400, which is not below 400.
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
    // Half the width of the transformed box. Opposite corners mirror each other about the centre,
    // so two corners cover all four. A 100 x 40 box turned by 45 degrees gives 35.4 + 14.1 = 49.5.
    float ex = std::max(std::fabs(t.m[0] * hx - t.m[4] * hy), std::fabs(t.m[4] * hy + t.m[0] * hx));
    float ey = std::max(std::fabs(t.m[1] * hx - t.m[5] * hy), std::fabs(t.m[5] * hy + t.m[1] * hx));
    return std::fabs(cx) - ex < halfW && std::fabs(cy) - ey < halfH;
}

// The areas repainted by the last drawFrame, converted from corner pairs to origin and size; a
// frame drawn without tracking reports one box for the whole window.
std::vector<PixelBox> Renderer::lastDamageBoxes() const {
    std::vector<PixelBox> boxes;
    boxes.reserve(lastDamage_.size());
    for (const PixelRect& r : lastDamage_)
        boxes.push_back(PixelBox{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    return boxes;
}

std::string Renderer::statisticsLine() const {
    char line[96];
    // Counts cover every replay of the frame, so a batch repeated for two damaged rectangles
    // counts twice.
    std::snprintf(line, sizeof line, "Renderer: %u draw calls, %u vertices", drawCalls_,
                  drawnVertices_);
    return line;
}

}  // namespace engine
