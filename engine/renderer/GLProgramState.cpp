// A shader program together with the uniform values and vertex attributes one user sets on it.
#include "engine/renderer/GLProgramState.h"

#include <cstring>
#include <unordered_map>

#include "engine/base/Mat4.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

namespace {

std::unordered_map<std::string, GLProgramState*>& sharedStates() {
    static std::unordered_map<std::string, GLProgramState*> states;  // retained
    return states;
}

}  // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (program == nullptr) return nullptr;
    auto* state = new GLProgramState(program);
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::sharedForProgram(const std::string& key) {
    auto& states = sharedStates();
    auto it = states.find(key);
    if (it != states.end()) return it->second;
    GLProgram* program = GLProgramCache::instance()->programForKey(key);
    if (program == nullptr) return nullptr;
    auto* state = new GLProgramState(program);
    states.emplace(key, state);
    return state;
}

void GLProgramState::releaseShared() {
    auto& states = sharedStates();
    for (auto& entry : states)
        entry.second->release();
    states.clear();
}

GLProgramState::GLProgramState(GLProgram* program) : program_(program) {
    program_->retain();
}

GLProgramState::~GLProgramState() {
    program_->release();
}

void GLProgramState::apply(const Mat4& modelView) {
    program_->use();
    program_->applyBuiltinUniforms(modelView);
    std::uint32_t bits = program_->builtinAttributeBits();
    for (const UserAttribute& a : attributes_)
        bits |= 1u << a.index;
    cachedEnableAttributes(bits);
    for (const UserAttribute& a : attributes_) {
        glVertexAttribPointer(a.index, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, a.stride,
                              a.pointer);
    }
    for (const UserUniform& u : uniforms_) {
        switch (u.kind) {
            case UserUniform::kFloat:
                program_->setUniform1f(u.location, u.values[0]);
                break;
            case UserUniform::kInt:
                program_->setUniform1i(u.location, u.intValue);
                break;
            case UserUniform::kVec4:
                program_->setUniform4(u.location, u.values, 1);
                break;
            case UserUniform::kMat4:
                program_->setUniformMatrix4(u.location, u.values, 1);
                break;
        }
    }
}

GLProgramState::UserUniform* GLProgramState::uniformSlot(const std::string& name,
                                                         UserUniform::Kind kind) {
    GLint location = program_->uniformLocation(name);
    if (location < 0) return nullptr;
    for (UserUniform& u : uniforms_) {
        if (u.location == location) {
            u.kind = kind;
            return &u;
        }
    }
    uniforms_.push_back(UserUniform{kind, location, {}, 0});
    return &uniforms_.back();
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    if (UserUniform* u = uniformSlot(name, UserUniform::kFloat)) u->values[0] = value;
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    if (UserUniform* u = uniformSlot(name, UserUniform::kInt)) u->intValue = value;
}

void GLProgramState::setUniformVec4(const std::string& name, const float values[4]) {
    if (UserUniform* u = uniformSlot(name, UserUniform::kVec4)) std::memcpy(u->values, values, 16);
}

void GLProgramState::setUniformMat4(const std::string& name, const float values[16]) {
    if (UserUniform* u = uniformSlot(name, UserUniform::kMat4)) std::memcpy(u->values, values, 64);
}

void GLProgramState::setVertexAttribute(const std::string& name, GLint size, GLenum type,
                                        bool normalized, GLsizei stride, const void* pointer) {
    GLint location = program_->attributeLocation(name);
    if (location < 0 || location >= 16) return;
    for (UserAttribute& a : attributes_) {
        if (a.index == static_cast<GLuint>(location)) {
            a = UserAttribute{a.index, size, type, normalized, stride, pointer};
            return;
        }
    }
    attributes_.push_back(
        UserAttribute{static_cast<GLuint>(location), size, type, normalized, stride, pointer});
}

}  // namespace engine
