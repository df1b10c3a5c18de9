// Process-wide table of shader programs by key, filled with the built-in programs.
#include "engine/renderer/GLProgramCache.h"

#include "engine/platform/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/ShaderSources.h"

namespace engine {

namespace {

GLProgramCache* sharedCache = nullptr;

struct BuiltinProgram {
    const char* key;
    const char* vertex;
    const char* fragment;
};

}  // namespace

GLProgramCache* GLProgramCache::instance() {
    if (sharedCache == nullptr) sharedCache = new GLProgramCache();
    return sharedCache;
}

void GLProgramCache::destroyShared() {
    delete sharedCache;
    sharedCache = nullptr;
}

GLProgramCache::~GLProgramCache() {
    for (auto& entry : programs_)
        entry.second->release();
}

GLProgram* GLProgramCache::programForKey(const std::string& key) {
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second;
    return compileBuiltin(key);
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& key) {
    if (program == nullptr) return;
    program->retain();
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_.emplace(key, program);
    }
}

// Compiled when first asked for, not all at start-up: a screen pays only for the programs it
// draws with, and the first screen does not wait for the rest.
GLProgram* GLProgramCache::compileBuiltin(const std::string& key) {
    using namespace shaders;
    static const BuiltinProgram builtins[] = {
        {GLProgram::kPositionTextureColor, kPositionTextureColorVert, kPositionTextureColorFrag},
        {GLProgram::kPositionTextureColorNoMvp, kPositionTextureColorNoMvpVert,
         kPositionTextureColorFrag},
        {GLProgram::kPositionTextureColorAlphaTest, kPositionTextureColorVert,
         kPositionTextureColorAlphaTestFrag},
        {GLProgram::kPositionTextureColorAlphaTestNoMv, kPositionTextureColorNoMvpVert,
         kPositionTextureColorAlphaTestFrag},
        {GLProgram::kPositionColor, kPositionColorVert, kPositionColorFrag},
        {GLProgram::kPositionColorNoMvp, kPositionColorNoMvpVert, kPositionColorFrag},
        {GLProgram::kPositionTexture, kPositionTextureVert, kPositionTextureFrag},
        {GLProgram::kPositionTextureUColor, kPositionTextureUColorVert, kPositionTextureUColorFrag},
        {GLProgram::kPositionTextureA8Color, kPositionTextureColorVert,
         kPositionTextureA8ColorFrag},
        {GLProgram::kPositionUColor, kPositionUColorVert, kPositionUColorFrag},
        {GLProgram::kPositionLengthTextureColor, kPositionLengthTextureColorVert,
         kPositionLengthTextureColorFrag},
        {GLProgram::kLabelDistanceFieldNormal, kPositionTextureColorVert,
         kLabelDistanceFieldNormalFrag},
        {GLProgram::kLabelDistanceFieldGlow, kPositionTextureColorVert,
         kLabelDistanceFieldGlowFrag},
        {GLProgram::kLabelNormal, kPositionTextureColorVert, kLabelNormalFrag},
        {GLProgram::kLabelOutline, kPositionTextureColorVert, kLabelOutlineFrag},
    };
    const BuiltinProgram* found = nullptr;
    for (const BuiltinProgram& b : builtins) {
        if (key == b.key) found = &b;
    }
    if (found == nullptr) return nullptr;
    // Without a GL context (headless use of nodes) there is nothing to compile with; everything
    // that needs a program draws nothing.
    if (!glEntryPointsLoaded()) {
        log("GLProgramCache: no GL context, program %s not compiled", found->key);
        return nullptr;
    }
    std::vector<std::pair<std::string, GLuint>> extra;
    // The primitives' program also answers to the older attribute name.
    if (key == GLProgram::kPositionUColor) extra.emplace_back("aVertex", kAttribPosition);
    GLProgram* program = GLProgram::create(found->vertex, found->fragment, extra);
    if (program == nullptr) {
        log("GLProgramCache: built-in program %s is not available", found->key);
        return nullptr;
    }
    addProgram(program, key);
    return program;
}

}  // namespace engine
