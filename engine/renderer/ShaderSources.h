// GLSL sources of the built-in shader programs.
#pragma once

namespace engine::shaders {

// Declarations every stage gets in front of its own source; the built-in uniforms are set from
// the director's matrices and the clock.
extern const char* const kCommonHeader;

extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorNoMvpVert;
extern const char* const kPositionTextureColorFrag;
extern const char* const kPositionTextureColorAlphaTestFrag;
extern const char* const kPositionColorVert;
extern const char* const kPositionColorNoMvpVert;
extern const char* const kPositionColorFrag;
extern const char* const kPositionTextureVert;
extern const char* const kPositionTextureFrag;
extern const char* const kPositionTextureUColorVert;
extern const char* const kPositionTextureUColorFrag;
extern const char* const kPositionTextureA8ColorFrag;
extern const char* const kPositionUColorVert;
extern const char* const kPositionUColorFrag;
extern const char* const kPositionLengthTextureColorVert;
extern const char* const kPositionLengthTextureColorFrag;
extern const char* const kLabelDistanceFieldNormalFrag;
extern const char* const kLabelDistanceFieldGlowFrag;
extern const char* const kLabelNormalFrag;
extern const char* const kLabelOutlineFrag;

}  // namespace engine::shaders
