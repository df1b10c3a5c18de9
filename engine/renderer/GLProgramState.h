// A shader program together with the uniform values and vertex attributes one user sets on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/OpenGL.h"

namespace engine {

class GLProgram;
class Mat4;

class GLProgramState : public Ref {
public:
    // A new state for `program` (retained); autoreleased, or null for a null program.
    static GLProgramState* create(GLProgram* program);
    // The state shared by every sprite or particle system drawing with the cached program
    // `key`; plain reference, the shared table keeps it. Null when the program is unknown.
    static GLProgramState* sharedForProgram(const std::string& key);
    // Releases every shared state (at tear-down).
    static void releaseShared();

    ~GLProgramState() override;

    GLProgram* program() const { return program_; }

    // Uses the program, sends the built-in uniforms for `modelView`, enables the attributes the
    // program reads plus the user's, points the user's attributes and sends the user uniforms.
    void apply(const Mat4& modelView);

    // User uniforms by name; unknown names are ignored. A state with any user uniform is never
    // batched with its neighbours, since its values may differ from theirs.
    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec4(const std::string& name, const float values[4]);
    void setUniformMat4(const std::string& name, const float values[16]);
    bool hasUserUniforms() const { return !uniforms_.empty(); }

    // A user vertex attribute, enabled and pointed at `pointer` on every apply.
    void setVertexAttribute(const std::string& name, GLint size, GLenum type, bool normalized,
                            GLsizei stride, const void* pointer);

private:
    explicit GLProgramState(GLProgram* program);

    struct UserUniform {
        enum Kind { kFloat, kInt, kVec4, kMat4 } kind;
        GLint location;
        float values[16];
        int intValue;
    };
    struct UserAttribute {
        GLuint index;
        GLint size;
        GLenum type;
        bool normalized;
        GLsizei stride;
        const void* pointer;
    };

    UserUniform* uniformSlot(const std::string& name, UserUniform::Kind kind);

    GLProgram* program_ = nullptr;  // retained
    std::vector<UserUniform> uniforms_;
    std::vector<UserAttribute> attributes_;
};

}  // namespace engine
