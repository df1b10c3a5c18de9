// One linked GLSL program with the engine's built-in attributes and uniforms.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/renderer/OpenGL.h"

namespace engine {

class Mat4;

class GLProgram : public Ref {
public:
    // Keys of the built-in programs in the program cache.
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionTextureColorNoMvp = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* kPositionTextureColorAlphaTest =
        "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* kPositionTextureColorAlphaTestNoMv =
        "ShaderPositionTextureColorAlphaTest_NoMV";
    static constexpr const char* kPositionColor = "ShaderPositionColor";
    static constexpr const char* kPositionColorNoMvp = "ShaderPositionColor_noMVP";
    static constexpr const char* kPositionTexture = "ShaderPositionTexture";
    static constexpr const char* kPositionTextureUColor = "ShaderPositionTexture_uColor";
    static constexpr const char* kPositionTextureA8Color = "ShaderPositionTextureA8Color";
    static constexpr const char* kPositionUColor = "ShaderPosition_uColor";
    static constexpr const char* kPositionLengthTextureColor = "ShaderPositionLengthTextureColor";
    static constexpr const char* kLabelDistanceFieldNormal = "ShaderLabelDFNormal";
    static constexpr const char* kLabelDistanceFieldGlow = "ShaderLabelDFGlow";
    static constexpr const char* kLabelNormal = "ShaderLabelNormal";
    static constexpr const char* kLabelOutline = "ShaderLabelOutline";

    // Built-in uniforms, in the order their locations are kept.
    enum BuiltinUniform {
        kUniformPMatrix,
        kUniformMVMatrix,
        kUniformMVPMatrix,
        kUniformTime,
        kUniformSinTime,
        kUniformCosTime,
        kUniformRandom01,
        kUniformTexture0,
        kUniformTexture1,
        kUniformTexture2,
        kUniformTexture3,
        kBuiltinUniformCount
    };
    static const char* const kBuiltinUniformNames[kBuiltinUniformCount];

    // Bits of `usedBuiltins`.
    enum UsedFlags : unsigned {
        kUsesTime = 1,
        kUsesMVP = 2,
        kUsesMV = 4,
        kUsesP = 8,
        kUsesRandom = 16,
    };

    struct ActiveVariable {
        GLint location = -1;
        GLint size = 0;
        GLenum type = 0;
    };

    // Compiles, links and reads the built-ins in one go; autoreleased, or null when a stage does
    // not compile or the program does not link. `extraAttributes` are bound before linking in
    // addition to the built-in ones.
    static GLProgram* create(
        const char* vertexSource, const char* fragmentSource,
        const std::vector<std::pair<std::string, GLuint>>& extraAttributes = {});

    GLProgram() = default;
    ~GLProgram() override;
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Both sources get the common header in front. False when either stage fails to compile.
    [[nodiscard]] bool compile(const char* vertexSource, const char* fragmentSource);
    void bindAttribute(const std::string& name, GLuint index);
    [[nodiscard]] bool link();
    void readBuiltinUniforms();

    void use();
    // Sends the projection and model-view tops, and the time and random values the program uses.
    void applyBuiltinUniforms(const Mat4& modelView);
    void applyBuiltinUniforms();

    GLint uniformLocation(const std::string& name) const;
    GLint attributeLocation(const std::string& name) const;

    // Uniform setters for the current program; each sends only when the bytes differ from the
    // ones last sent to that location.
    void setUniform1i(GLint location, GLint value);
    void setUniform4(GLint location, const GLfloat* values, GLsizei count);
    void setUniformMatrix4(GLint location, const GLfloat* values, GLsizei count);

    GLuint programName() const { return program_; }
    GLint builtinLocation(BuiltinUniform which) const { return builtinLocations_[which]; }
    unsigned usedBuiltins() const { return usedBuiltins_; }
    const std::unordered_map<std::string, ActiveVariable>& attributes() const {
        return attributes_;
    }
    const std::unordered_map<std::string, ActiveVariable>& uniforms() const { return uniforms_; }
    // Vertex attribute bits (GLStateCache) of the built-in attributes the program reads.
    std::uint32_t builtinAttributeBits() const;

private:
    bool compileShader(GLuint& shader, GLenum kind, const char* source);
    // True when `bytes` differ from the cached value of `location` (and caches them).
    bool uniformChanged(GLint location, const void* bytes, std::size_t length);

    GLuint program_ = 0;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    GLint builtinLocations_[kBuiltinUniformCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::unordered_map<GLint, std::vector<unsigned char>> uniformCache_;
    unsigned usedBuiltins_ = 0;
    std::unordered_map<std::string, ActiveVariable> attributes_;
    std::unordered_map<std::string, ActiveVariable> uniforms_;
};

}  // namespace engine
