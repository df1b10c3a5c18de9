// A shader program together with the uniform values and vertex attributes one user sets on it.
#include "engine/renderer/GLProgramState.h"

#include <cstring>
#include <unordered_map>

#include "engine/core/Mat4.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

namespace {

// Pairs a GL program with the four-float uniform values set on it and sends them again on each
// apply(). setUniformVec4() looks up the location and only stores the value; apply() makes the
// program current before sending the built-in uniforms and then the stored ones. States come fresh
// from create() or from a table with one state per key, where a value set by one user is seen by
// the others.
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
    // Not autoreleased: the reference from new belongs to the table until releaseShared() gives it
    // back.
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
    cachedEnableAttributes(program_->builtinAttributeBits());
    for (const UserUniform& u : uniforms_)
        program_->setUniform4(u.location, u.values, 1);
}

GLProgramState::UserUniform* GLProgramState::uniformSlot(const std::string& name) {
    GLint location = program_->uniformLocation(name);
    // A negative location gets no slot, so setUniformVec4() silently drops the value.
    if (location < 0) return nullptr;
    for (UserUniform& u : uniforms_) {
        if (u.location == location) return &u;
    }
    // The returned pointer holds only until the next push_back, which may move the vector's
    // storage.
    uniforms_.push_back(UserUniform{location, {}});
    return &uniforms_.back();
}

void GLProgramState::setUniformVec4(const std::string& name, const float values[4]) {
    if (UserUniform* u = uniformSlot(name)) std::memcpy(u->values, values, sizeof u->values);
}

}  // namespace engine
