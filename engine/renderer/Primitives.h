// Immediate-mode filled shapes for custom drawing: circle, convex polygon, rectangle, frame.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine::Primitives {

// Each shape is drawn at once, in the space of the director's current model-view matrix, as
// one triangle fan in one draw call (counted by the renderer), with the premultiplied-alpha blend
// whatever blend was in force before: a colour's r, g and b are taken as already multiplied by
// its alpha.
void fillCircle(const Vec2& centre, float radius, float angle, unsigned segments,
                const Color4F& color);
void fillCircle(const Vec2& centre, float radius, float angle, unsigned segments, float scaleX,
                float scaleY, const Color4F& color);
void fillPolygon(const Vec2* points, unsigned count, const Color4F& color);
void fillRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
// The rectangle's border, `thickness` wide inside its edges (at most half its smaller side), as
// four rectangles: how the keyboard's focus and cursor are drawn.
void fillFrame(const Vec2& origin, const Vec2& destination, float thickness, const Color4F& color);

// While a listener is set, shapes are handed to it (vertices in the current model-view space)
// instead of being drawn: how the renderer learns what a custom-drawn layer would draw. Null
// draws again.
using ShapeListener = void (*)(void* context, const Vec2* vertices, unsigned count,
                               const Color4F& color);
void listShapesInstead(ShapeListener listener, void* context);

// Drops the program and the vertex buffer (at tear-down, while GL is still there); the next
// drawing call makes them again.
void releaseProgram();

}  // namespace engine::Primitives
