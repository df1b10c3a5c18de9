// Process-wide memory of GL state, so redundant program, texture, blend and attribute calls are
// skipped.
#pragma once

#include <cstdint>

#include "engine/renderer/OpenGL.h"

namespace engine {

// Fixed indices the built-in attributes are bound to before linking.
enum VertexAttribute : GLuint {
    kAttribPosition = 0,
    kAttribColor = 1,
    kAttribTexCoord = 2,
    kAttribNormal = 3,
};

// Bits for cachedEnableAttributes.
enum VertexAttributeBits : std::uint32_t {
    kAttribBitNone = 0,
    kAttribBitPosition = 1u << kAttribPosition,
    kAttribBitColor = 1u << kAttribColor,
    kAttribBitTexCoord = 1u << kAttribTexCoord,
    kAttribBitPosColorTex = kAttribBitPosition | kAttribBitColor | kAttribBitTexCoord,
};

constexpr int kMaxTextureUnits = 16;

void cachedUseProgram(GLuint program);
void cachedDeleteProgram(GLuint program);

// Binds `texture` on unit 0, switching the active unit first when needed.
void cachedBindTexture(GLuint texture);
void cachedBindTextureUnit(int unit, GLuint texture);
// Deletes the texture and forgets it in every unit, so a recycled name is bound again.
void cachedDeleteTexture(GLuint texture);

// A texture's pictures are told apart by a generation, bumped whenever what sampling it gives may
// change (an upload, a filter change, a deletion: GL hands deleted names out again), so that a
// frame drawing "texture 7" can tell whether it still looks like the last frame's texture 7.
void noteTextureChanged(GLuint texture);
std::uint32_t textureGeneration(GLuint texture);

// (GL_ONE, GL_ZERO) turns blending off; anything else turns it on with that pair.
void cachedBlendFunc(GLenum source, GLenum destination);

// Enables exactly the vertex attribute arrays whose bits are set among the 16 indices.
void cachedEnableAttributes(std::uint32_t bits);

// Forgets everything, forcing the next call of each kind through to GL (used at tear-down and
// whenever someone else may have changed GL state behind the cache).
void resetStateCache();

}  // namespace engine
