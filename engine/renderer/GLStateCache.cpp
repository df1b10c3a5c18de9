// Process-wide memory of GL state, so redundant program, texture, blend and attribute calls are
// skipped.
#include "engine/renderer/GLStateCache.h"

#include <unordered_map>

namespace engine {

namespace {

// All bits set stands for "not known". Zero would not do, since it is a real argument that unbinds
// a program or texture, and the first such call would be skipped.
constexpr GLuint kInvalid = static_cast<GLuint>(-1);
constexpr GLenum kInvalidEnum = static_cast<GLenum>(-1);

struct StateCache {
    GLuint program = kInvalid;
    GLuint textures[kMaxTextureUnits];
    // Zero is the unit a new GL context starts with; resetStateCache() uses -1 instead, as the
    // unit is then unknown.
    int activeUnit = 0;
    GLenum blendSource = kInvalidEnum;
    GLenum blendDestination = kInvalidEnum;
    std::uint32_t attributes = 0;
    bool attributesKnown = false;  // false: every index is set on the next call

    StateCache() { forgetTextures(); }
    void forgetTextures() {
        for (GLuint& t : textures)
            t = kInvalid;
    }
};

StateCache& cache() {
    static StateCache state;
    return state;
}

// One counter serves every texture, so a reused name gets a number different from its earlier ones
// until the 32 bits wrap.
struct Generations {
    std::unordered_map<GLuint, std::uint32_t> ofTexture;
    std::uint32_t last = 0;
};

Generations& generations() {
    static Generations g;
    return g;
}

}  // namespace

void cachedUseProgram(GLuint program) {
    StateCache& c = cache();
    if (program == c.program) return;
    c.program = program;
    glUseProgram(program);
}

void cachedDeleteProgram(GLuint program) {
    StateCache& c = cache();
    // GL may give the deleted name to a new program, whose first use must not be skipped as
    // already current.
    if (program == c.program) c.program = kInvalid;
    glDeleteProgram(program);
}

void cachedBindTextureUnit(int unit, GLuint texture) {
    StateCache& c = cache();
    if (unit < 0 || unit >= kMaxTextureUnits) return;
    // A hit returns before the unit switch, so `unit` need not be the active one afterwards.
    if (c.textures[unit] == texture) return;
    c.textures[unit] = texture;
    if (c.activeUnit != unit) {
        c.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void cachedBindTexture(GLuint texture) {
    cachedBindTextureUnit(0, texture);
}

void cachedDeleteTexture(GLuint texture) {
    StateCache& c = cache();
    for (GLuint& t : c.textures) {
        if (t == texture) t = kInvalid;
    }
    glDeleteTextures(1, &texture);
    noteTextureChanged(texture);
}

void noteTextureChanged(GLuint texture) {
    Generations& g = generations();
    g.ofTexture[texture] = ++g.last;
}

std::uint32_t textureGeneration(GLuint texture) {
    const Generations& g = generations();
    const auto found = g.ofTexture.find(texture);
    // Zero means never noted, as the first number handed out is 1.
    return found == g.ofTexture.end() ? 0 : found->second;
}

void cachedBlendFunc(GLenum source, GLenum destination) {
    StateCache& c = cache();
    if (source == c.blendSource && destination == c.blendDestination) return;
    c.blendSource = source;
    c.blendDestination = destination;
    // The pair is remembered here too, so the next different pair gets through and turns blending
    // on again.
    if (source == GL_ONE && destination == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(source, destination);
    }
}

void cachedEnableAttributes(std::uint32_t bits) {
    StateCache& c = cache();
    for (GLuint i = 0; i < 16; ++i) {
        std::uint32_t bit = 1u << i;
        bool wanted = (bits & bit) != 0;
        // Going from bits 0b011 to 0b101 leaves index 0 alone, disables 1 and enables 2.
        if (c.attributesKnown && wanted == ((c.attributes & bit) != 0)) continue;
        if (wanted) {
            glEnableVertexAttribArray(i);
        } else {
            glDisableVertexAttribArray(i);
        }
    }
    c.attributes = bits;
    c.attributesKnown = true;
}

// Makes no GL calls itself. Texture generations are kept, so numbers held from before still
// compare correctly.
void resetStateCache() {
    StateCache& c = cache();
    c.program = kInvalid;
    c.forgetTextures();
    c.activeUnit = -1;
    c.blendSource = kInvalidEnum;
    c.blendDestination = kInvalidEnum;
    c.attributes = 0;
    c.attributesKnown = false;
}

}  // namespace engine
