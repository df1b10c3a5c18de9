// A shader program together with the uniform values one user sets on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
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
    // program reads and sends the user uniforms.
    void apply(const Mat4& modelView);

    void setUniformVec4(const std::string& name, const float values[4]);
    bool hasUserUniforms() const { return !uniforms_.empty(); }

private:
    explicit GLProgramState(GLProgram* program);

    struct UserUniform {
        GLint location;
        float values[4];
    };

    UserUniform* uniformSlot(const std::string& name);

    GLProgram* program_ = nullptr;  // retained
    std::vector<UserUniform> uniforms_;
};

}  // namespace engine
