// GLSL sources of the built-in shader programs.
#include "engine/renderer/ShaderSources.h"

namespace engine::shaders {

// GL ES fragment shaders have no default float precision, and a uniform must have the same
// precision in both stages: the header's are declared at the same default in each (the highest
// the fragment stage offers), before a program's own sources pick theirs.
const char* const kCommonHeader =
    "#ifdef GL_ES\n"
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "#endif\n"
    "uniform mat4 U_PMatrix;\n"
    "uniform mat4 U_MVMatrix;\n"
    "uniform mat4 U_MVPMatrix;\n"
    "uniform vec4 U_Time;\n"
    "uniform vec4 U_SinTime;\n"
    "uniform vec4 U_CosTime;\n"
    "uniform vec4 U_Random01;\n"
    "uniform sampler2D U_Texture0;\n"
    "uniform sampler2D U_Texture1;\n"
    "uniform sampler2D U_Texture2;\n"
    "uniform sampler2D U_Texture3;\n"
    "//COMMON INCLUDES END\n"
    "\n";

// Precision qualifiers only mean something to GL ES; desktop GL skips them.
#define PRECISION_LOW "#ifdef GL_ES\nprecision lowp float;\n#endif\n"
// lowp guarantees steps of only 1/256, about 20 across the 0.08 wide edge of the distance field
// shaders, so those take this default instead.
#define PRECISION_MEDIUM "#ifdef GL_ES\nprecision mediump float;\n#endif\n"

// Applies the whole model-view-projection, so it needs vertices still in node space. Quads batched
// by the renderer have had their model-view applied and would be transformed twice.
const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = U_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The renderer has already moved the vertices into drawing space, so only the projection is left.
const char* const kPositionTextureColorNoMvpVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = U_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The product does not multiply RGB by alpha, so with a premultiplied texture the vertex colour
// must carry the opacity in its RGB as well, as Sprite::refreshColor arranges.
const char* const kPositionTextureColorFrag = PRECISION_LOW R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(U_Texture0, v_texCoord);
}
)";

// The test uses the texture's alpha before the vertex colour is applied, so fading a node does not
// change its cut-out shape. The comparison includes equality: a threshold of 0 still drops fully
// transparent texels, and 1 drops everything.
const char* const kPositionTextureColorAlphaTestFrag = PRECISION_LOW R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float U_alpha_value;
void main() {
    vec4 texColor = texture2D(U_Texture0, v_texCoord);
    if (texColor.a <= U_alpha_value) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// Reads no texture coordinates, so geometry drawn with it needs only positions and colours, in
// node space.
const char* const kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main() {
    gl_Position = U_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// For vertices already in drawing space; with node-space vertices the node's own transform would
// be lost.
const char* const kPositionColorNoMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main() {
    gl_Position = U_PMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// Fits both vertex stages above, because they write the same varying; renaming it in one place
// breaks the link.
const char* const kPositionColorFrag = PRECISION_LOW R"(
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// Has no colour input, so a vertex colour has no effect on anything drawn with it.
const char* const kPositionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = U_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// Outputs the texel unchanged, so any fading has to be in the texture or the blend function.
const char* const kPositionTextureFrag = PRECISION_LOW R"(
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(U_Texture0, v_texCoord);
}
)";

// The tint is applied in the fragment stage, so the vertex stage is shared. This copies the
// pointer, so it must stay below the definition it copies.
const char* const kPositionTextureUColorVert = kPositionTextureVert;

// One tint covers the whole draw call, so differently tinted shapes need separate calls. GL starts
// uniforms at zero, which makes the output transparent black until u_color is set.
const char* const kPositionTextureUColorFrag = PRECISION_LOW R"(
uniform vec4 u_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(U_Texture0, v_texCoord) * u_color;
}
)";

// Sampling an alpha-only texture yields zero for RGB, so multiplying whole texels would turn the
// drawing black. Only the alpha is used, as coverage, and RGB is not premultiplied by it.
const char* const kPositionTextureA8ColorFrag = PRECISION_LOW R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = vec4(v_fragmentColor.rgb,
                        v_fragmentColor.a * texture2D(U_Texture0, v_texCoord).a);
}
)";

// gl_PointSize matters only when drawing points, where ES leaves the size undefined unless it is
// written; lines and triangles ignore it. u_pointSize starts at zero and has to be set before
// points are drawn.
const char* const kPositionUColorVert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main() {
    gl_Position = U_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// Every vertex carries the same u_color, so interpolation leaves one flat colour.
const char* const kPositionUColorFrag = PRECISION_LOW R"(
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// Premultiplies the colour, so (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5) and needs a blend
// function for premultiplied colour. Its varyings are spelled differently from the other
// programs', so it links only with the fragment stage below. lowp covers -2 to 2, enough for
// coordinates around a unit circle.
const char* const kPositionLengthTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_color;
varying lowp vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main() {
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texCoord;
    gl_Position = U_MVPMatrix * a_position;
}
)";

// Antialiased round caps: full colour inside the unit circle of the texture coordinates.
const char* const kPositionLengthTextureColorFrag = PRECISION_LOW R"(
varying vec4 v_color;
varying vec2 v_texcoord;
void main() {
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

// The glyph's edge lies where the stored distance is 0.5. Coverage is 0 up to 0.46, one half at
// 0.5 and 1 from 0.54, which gives a soft edge. The vertex colour multiplies the result, so node
// opacity still fades the text.
const char* const kLabelDistanceFieldNormalFrag = PRECISION_MEDIUM R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_textColor;
void main() {
    float dist = texture2D(U_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist) * u_textColor.a;
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, alpha);
}
)";

// Adds a halo outside the glyph: the glow rises from 0 at distance 0.2 to full at 0.5. At 0.35 the
// glyph's coverage is 0 and the glow is half of u_effectColor's alpha; from 0.54 on only the text
// colour is left.
const char* const kLabelDistanceFieldGlowFrag = PRECISION_MEDIUM R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main() {
    float dist = texture2D(U_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist);
    float glow = smoothstep(0.2, 0.5, dist) * u_effectColor.a;
    vec4 color = mix(vec4(u_effectColor.rgb, glow), u_textColor, alpha);
    gl_FragColor = v_fragmentColor * color;
}
)";

// Takes the texture's alpha directly as coverage, without a threshold, so edges are as smooth or
// as blurred as the sampled glyph.
const char* const kLabelNormalFrag = PRECISION_LOW R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_textColor;
void main() {
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb,
                                          u_textColor.a * texture2D(U_Texture0, v_texCoord).a);
}
)";

// The texture carries the glyph in alpha and the outline in red.
const char* const kLabelOutlineFrag = PRECISION_LOW R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main() {
    vec4 texel = texture2D(U_Texture0, v_texCoord);
    float fontAlpha = texel.a;
    float outlineAlpha = texel.r;
    if (outlineAlpha > 0.0) {
        vec4 color = u_textColor * fontAlpha + u_effectColor * (1.0 - fontAlpha);
        gl_FragColor = v_fragmentColor * vec4(color.rgb, max(fontAlpha, outlineAlpha) * color.a);
    } else {
        discard;
    }
}
)";

}  // namespace engine::shaders
