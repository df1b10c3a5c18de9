// Immediate-mode filled shapes for custom drawing: circle, convex polygon, rectangle, frame.
#include "engine/renderer/Primitives.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "engine/base/Director.h"
#include "engine/renderer/BlendPair.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Renderer.h"

namespace engine::Primitives {

namespace {

struct State {
    GLProgram* program = nullptr;  // retained while initialised
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    GLuint buffer = 0;  // the vertices of the shape being drawn
    bool initialised = false;
    ShapeListener listener = nullptr;
    void* listenerContext = nullptr;
};

State& state() {
    static State s;
    return s;
}

bool initialise() {
    State& s = state();
    if (s.initialised) return true;
    GLProgram* program = GLProgramCache::instance()->programForKey(GLProgram::kPositionUColor);
    if (program == nullptr) return false;
    program->retain();
    s.program = program;
    s.colorLocation = program->uniformLocation("u_color");
    s.pointSizeLocation = program->uniformLocation("u_pointSize");
    s.initialised = true;
    return true;
}

void drawFan(const Vec2* vertices, unsigned count, const Color4F& color) {
    State& s = state();
    if (s.listener != nullptr) {
        s.listener(s.listenerContext, vertices, count, color);
        return;
    }
    GLProgram* program = s.program;
    program->use();
    program->applyBuiltinUniforms();
    const GLfloat rgba[4] = {color.r, color.g, color.b, color.a};
    program->setUniform4(s.colorLocation, rgba, 1);
    // The quads drawn before may have left any blend (additive particles, say), and a fill laid
    // over them must cover what is beneath by its alpha whatever came last.
    constexpr BlendPair kNormal = BlendPair::alphaPremultiplied();
    cachedBlendFunc(kNormal.source, kNormal.destination);
    cachedEnableAttributes(kAttribBitPosition);
    // The vertices go through a buffer of their own: WebGL draws from nothing else.
    if (s.buffer == 0) glGenBuffers(1, &s.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    static_assert(sizeof(Vec2) == 2 * sizeof(float), "points are handed to GL as float pairs");
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vec2)), vertices,
                 GL_STREAM_DRAW);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(count));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (Director* director = Director::existingInstance()) {
        if (Renderer* renderer = director->renderer()) renderer->addDrawCall(count);
    }
}

}  // namespace

void fillCircle(const Vec2& centre, float radius, float angle, unsigned segments,
                const Color4F& color) {
    fillCircle(centre, radius, angle, segments, 1.0f, 1.0f, color);
}

void fillCircle(const Vec2& centre, float radius, float angle, unsigned segments, float scaleX,
                float scaleY, const Color4F& color) {
    if (segments == 0 || !initialise()) return;
    // The ring of unit vectors is the same for every circle of that many segments and angle (a
    // board draws dozens of its dots each frame): worked out once, not once per dot.
    struct Ring {
        unsigned segments = 0;
        float angle = 0.0f;
        std::vector<Vec2> unit;
    };
    static Ring ring;
    if (ring.unit.empty() || ring.segments != segments || ring.angle != angle) {
        const float step = 6.2831855f / static_cast<float>(segments);
        std::vector<Vec2> unit;
        // A circle too large to hold is skipped, not fatal.
        try {
            unit.resize(static_cast<std::size_t>(segments) + 1);
        } catch (const std::bad_alloc&) {
            return;
        }
        // Vertex n repeats vertex 0 and closes the ring; the fan is anchored at vertex 0.
        for (unsigned i = 0; i <= segments; ++i) {
            float t = static_cast<float>(i) * step + angle;
            unit[i].x = static_cast<float>(std::cos(static_cast<double>(t)));
            unit[i].y = static_cast<float>(std::sin(static_cast<double>(t)));
        }
        ring.unit.swap(unit);
        ring.segments = segments;
        ring.angle = angle;
    }
    static std::vector<Vec2> vertices;
    vertices.resize(ring.unit.size());
    for (std::size_t i = 0; i < ring.unit.size(); ++i) {
        vertices[i].x = ring.unit[i].x * radius * scaleX + centre.x;
        vertices[i].y = ring.unit[i].y * radius * scaleY + centre.y;
    }
    drawFan(vertices.data(), segments + 1, color);
}

void fillPolygon(const Vec2* points, unsigned count, const Color4F& color) {
    if (points == nullptr || count == 0 || !initialise()) return;
    drawFan(points, count, color);
}

void fillRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination,
                             Vec2(origin.x, destination.y)};
    fillPolygon(corners, 4, color);
}

void fillFrame(const Vec2& origin, const Vec2& destination, float thickness, const Color4F& color) {
    const Vec2 low(std::min(origin.x, destination.x), std::min(origin.y, destination.y));
    const Vec2 high(std::max(origin.x, destination.x), std::max(origin.y, destination.y));
    const float t = std::min({thickness, (high.x - low.x) / 2, (high.y - low.y) / 2});
    if (t <= 0) return;
    fillRect(low, Vec2(high.x, low.y + t), color);
    fillRect(Vec2(low.x, high.y - t), high, color);
    fillRect(Vec2(low.x, low.y + t), Vec2(low.x + t, high.y - t), color);
    fillRect(Vec2(high.x - t, low.y + t), Vec2(high.x, high.y - t), color);
}

void listShapesInstead(ShapeListener listener, void* context) {
    State& s = state();
    s.listener = listener;
    s.listenerContext = context;
}

void releaseProgram() {
    State& s = state();
    if (s.buffer != 0) glDeleteBuffers(1, &s.buffer);
    s.buffer = 0;
    if (s.program != nullptr) s.program->release();
    s.program = nullptr;
    s.colorLocation = s.pointSizeLocation = -1;
    s.initialised = false;
}

}  // namespace engine::Primitives
