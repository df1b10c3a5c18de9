// Immediate-mode filled shapes for custom drawing: circle, convex polygon, rectangle.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine::Primitives {

// Only the low 8 bits of each argument count; the pen colour is used by fillCircle only.
void setPenColor(unsigned r, unsigned g, unsigned b, unsigned a);
Color4F penColor();

// Each shape is drawn at once, in the space of the director's current model-view matrix, as
// one triangle fan in one draw call (counted by the renderer).
void fillCircle(const Vec2& centre, float radius, float angle, unsigned segments);
void fillCircle(const Vec2& centre, float radius, float angle, unsigned segments, float scaleX,
                float scaleY);
void fillPolygon(const Vec2* points, unsigned count, const Color4F& color);
void fillRect(const Vec2& origin, const Vec2& destination, const Color4F& color);

// Drops the program (at tear-down); the next drawing call fetches it again.
void releaseProgram();

}  // namespace engine::Primitives
