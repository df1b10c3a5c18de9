// Vertex layout of one textured quad as uploaded to GL: 24 bytes per vertex, 96 per quad.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

namespace engine {

struct TexCoord {
    float u = 0.0f;
    float v = 0.0f;
};

struct QuadVertex {
    Vec3 position;
    Color4B color;
    TexCoord texCoord;
};

// Vertex order is fixed: the renderer builds index lists and texture coordinates from it.
// Texture row 0 is the top row of the picture.
struct TexturedQuad {
    QuadVertex topLeft;
    QuadVertex bottomLeft;
    QuadVertex topRight;
    QuadVertex bottomRight;
};

static_assert(sizeof(QuadVertex) == 24, "GL vertex attributes rely on a 24-byte stride");
static_assert(sizeof(TexturedQuad) == 96, "quads are uploaded as packed arrays");

}  // namespace engine
