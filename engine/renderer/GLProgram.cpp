// One linked GLSL program with the engine's built-in attributes and uniforms.
#include "engine/renderer/GLProgram.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Director.h"
#include "engine/core/Mat4.h"
#include "engine/platform/Log.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/ShaderSources.h"

namespace engine {

// Builds a GL program from two shader sources, records what the linked program reads, and feeds it
// the engine's matrices, time and random values. Work runs in a fixed order: compile, bind
// attribute slots, link, look up built-in locations, and then for drawing make the program current
// and apply the built-ins. Linking fills the name maps that later lookups use, while the built-in
// lookup sets flags that let the per-draw step skip values the program does not read. Uniform
// setters share a byte cache keyed by location, so repeated values cost no GL call. This table is
// indexed by BuiltinUniform, so both must keep the same order.
const char* const GLProgram::kBuiltinUniformNames[kBuiltinUniformCount] = {
    "U_PMatrix",  "U_MVMatrix", "U_MVPMatrix", "U_Time",     "U_SinTime",  "U_CosTime",
    "U_Random01", "U_Texture0", "U_Texture1",  "U_Texture2", "U_Texture3",
};

namespace {

// GL counts the terminating zero in the log length, so a length of 1 is an empty log. For a length
// of 10 the buffer takes 10 bytes, and the final resize cuts it to the 9 characters before the
// zero.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, &text[0]);
    } else {
        glGetShaderInfoLog(object, length, nullptr, &text[0]);
    }
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Active uniform names of arrays come back as "name[0]"; the map keeps the bare name.
std::string bareName(const char* name) {
    std::string text(name);
    size_t bracket = text.find('[');
    if (bracket != std::string::npos) text.resize(bracket);
    return text;
}

}  // namespace

// The order matters: attribute slots only take effect at the next link, so the extra bindings go
// between compile and link. A failed stage releases the half-built object, whose destructor frees
// whatever GL objects it still holds. A caller that wants to keep the autoreleased result must
// retain it, as GLProgramCache does.
GLProgram* GLProgram::create(const char* vertexSource, const char* fragmentSource,
                             const std::vector<std::pair<std::string, GLuint>>& extraAttributes) {
    auto* program = new GLProgram();
    if (!program->compile(vertexSource, fragmentSource)) {
        program->release();
        return nullptr;
    }
    for (const auto& binding : extraAttributes)
        program->bindAttribute(binding.first, binding.second);
    if (!program->link()) {
        program->release();
        return nullptr;
    }
    program->readBuiltinUniforms();
    program->autorelease();
    return program;
}

// Zero marks a GL object that is not held. After a successful link only the program is left to
// delete.
GLProgram::~GLProgram() {
    if (vertexShader_ != 0) glDeleteShader(vertexShader_);
    if (fragmentShader_ != 0) glDeleteShader(fragmentShader_);
    if (program_ != 0) cachedDeleteProgram(program_);
}

bool GLProgram::compileShader(GLuint& shader, GLenum kind, const char* source) {
    if (source == nullptr) return false;
    shader = glCreateShader(kind);
    // GL joins the two strings into one source. The null length array tells it that both are
    // zero-terminated.
    const GLchar* sources[] = {shaders::kCommonHeader, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        log("GLProgram: %s shader does not compile: %s",
            kind == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        // Back to zero, so that link() refuses to run and the destructor does not delete the
        // shader a second time.
        shader = 0;
        return false;
    }
    return true;
}

bool GLProgram::compile(const char* vertexSource, const char* fragmentSource) {
    if (program_ == 0) program_ = glCreateProgram();
    if (!compileShader(vertexShader_, GL_VERTEX_SHADER, vertexSource)) return false;
    if (!compileShader(fragmentShader_, GL_FRAGMENT_SHADER, fragmentSource)) return false;
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    return true;
}

void GLProgram::bindAttribute(const std::string& name, GLuint index) {
    if (program_ != 0) glBindAttribLocation(program_, index, name.c_str());
}

bool GLProgram::link() {
    if (program_ == 0 || vertexShader_ == 0 || fragmentShader_ == 0) return false;
    // Bound after any extra attributes, so for a repeated name the built-in slot wins. Binding a
    // name the shader does not declare is harmless.
    bindAttribute("a_position", kAttribPosition);
    bindAttribute("a_color", kAttribColor);
    bindAttribute("a_texCoord", kAttribTexCoord);
    bindAttribute("a_normal", kAttribNormal);
    glLinkProgram(program_);

    // The shaders are no longer needed once linked, whatever the outcome.
    glDetachShader(program_, vertexShader_);
    glDetachShader(program_, fragmentShader_);
    glDeleteShader(vertexShader_);
    glDeleteShader(fragmentShader_);
    // With these at zero the destructor leaves them alone, and another link() returns false until
    // compile() has run again.
    vertexShader_ = fragmentShader_ = 0;

    GLint status = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        log("GLProgram: program %u does not link: %s", program_, infoLog(program_, true).c_str());
        cachedDeleteProgram(program_);
        program_ = 0;
        return false;
    }

    attributes_.clear();
    uniforms_.clear();
    GLint count = 0, longest = 0;
    glGetProgramiv(program_, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(program_, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    // The reported maximum includes the terminating zero and is 0 when nothing is active, so the
    // buffer holds at least 2 characters.
    std::vector<GLchar> name(static_cast<size_t>(longest > 0 ? longest : 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        ActiveVariable v;
        glGetActiveAttrib(program_, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                          nullptr, &v.size, &v.type, name.data());
        // The index i only enumerates active attributes and is not the location, which has to be
        // asked for by name.
        v.location = glGetAttribLocation(program_, name.data());
        attributes_[bareName(name.data())] = v;
    }
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    name.assign(static_cast<size_t>(longest > 0 ? longest : 1) + 1, 0);
    for (GLint i = 0; i < count; ++i) {
        ActiveVariable v;
        glGetActiveUniform(program_, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                           nullptr, &v.size, &v.type, name.data());
        // Asked with the full name before it is shortened: an array listed as "name[0]" is stored
        // under "name" with the location of its first element.
        v.location = glGetUniformLocation(program_, name.data());
        uniforms_[bareName(name.data())] = v;
    }
    return true;
}

void GLProgram::readBuiltinUniforms() {
    if (program_ == 0) return;
    for (int i = 0; i < kBuiltinUniformCount; ++i) {
        builtinLocations_[i] = glGetUniformLocation(program_, kBuiltinUniformNames[i]);
    }
    usedBuiltins_ = 0;
    if (builtinLocations_[kUniformPMatrix] != -1) usedBuiltins_ |= kUsesP;
    if (builtinLocations_[kUniformMVMatrix] != -1) usedBuiltins_ |= kUsesMV;
    if (builtinLocations_[kUniformMVPMatrix] != -1) usedBuiltins_ |= kUsesMVP;
    // One flag covers all three time vectors. Those the program lacks keep location -1, which
    // uniformChanged() turns away.
    if (builtinLocations_[kUniformTime] != -1 || builtinLocations_[kUniformSinTime] != -1 ||
        builtinLocations_[kUniformCosTime] != -1) {
        usedBuiltins_ |= kUsesTime;
    }
    if (builtinLocations_[kUniformRandom01] != -1) usedBuiltins_ |= kUsesRandom;

    // glUniform calls act on the current program, so it must be in use before the samplers are
    // set.
    use();
    for (int unit = 0; unit < 4; ++unit) {
        // Sampler uniforms are numbered in step with texture units: unit 2 gives kUniformTexture2,
        // which is set to 2.
        GLint location = builtinLocations_[kUniformTexture0 + unit];
        if (location != -1) setUniform1i(location, unit);
    }
}

void GLProgram::use() {
    cachedUseProgram(program_);
}

void GLProgram::applyBuiltinUniforms() {
    applyBuiltinUniforms(Director::instance()->topMatrix(MatrixStack::ModelView));
}

// The program must already be current, since nothing here calls use().
void GLProgram::applyBuiltinUniforms(const Mat4& modelView) {
    Director* director = Director::instance();
    if (usedBuiltins_ & (kUsesP | kUsesMVP)) {
        Mat4 projection = director->topMatrix(MatrixStack::Projection);
        if (usedBuiltins_ & kUsesP) {
            setUniformMatrix4(builtinLocations_[kUniformPMatrix], projection.m, 1);
        }
        if (usedBuiltins_ & kUsesMVP) {
            // The model-view matrix stands on the right, so it acts on a vertex before the
            // projection does.
            Mat4 mvp = projection * modelView;
            setUniformMatrix4(builtinLocations_[kUniformMVPMatrix], mvp.m, 1);
        }
    }
    if (usedBuiltins_ & kUsesMV) {
        setUniformMatrix4(builtinLocations_[kUniformMVMatrix], modelView.m, 1);
    }
    if (usedBuiltins_ & kUsesTime) {
        // Time comes from the frame count, not a clock: 120 frames at an interval of 1/60 give t =
        // 2, and the time vector is {0.2, 2, 4, 8}.
        float t = static_cast<float>(director->framesDrawn() * director->frameInterval());
        const GLfloat time[4] = {t / 10.0f, t, t * 2.0f, t * 4.0f};
        const GLfloat sinTime[4] = {t / 8.0f, t / 4.0f, t / 2.0f, std::sin(t)};
        const GLfloat cosTime[4] = {t / 8.0f, t / 4.0f, t / 2.0f, std::cos(t)};
        setUniform4(builtinLocations_[kUniformTime], time, 1);
        setUniform4(builtinLocations_[kUniformSinTime], sinTime, 1);
        setUniform4(builtinLocations_[kUniformCosTime], cosTime, 1);
    }
    if (usedBuiltins_ & kUsesRandom) {
        const GLfloat random[4] = {std::rand() / 32767.0f, std::rand() / 32767.0f,
                                   std::rand() / 32767.0f, std::rand() / 32767.0f};
        setUniform4(builtinLocations_[kUniformRandom01], random, 1);
    }
}

// Takes the bare name, without "[0]". An unknown name gives -1, which the setters ignore.
GLint GLProgram::uniformLocation(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? -1 : it->second.location;
}

GLint GLProgram::attributeLocation(const std::string& name) const {
    auto it = attributes_.find(name);
    return it == attributes_.end() ? -1 : it->second.location;
}

// GL keeps uniform values per program, so this cache stays valid while other programs are in use.
// A value sent to GL without passing through here would leave it stale. A first send always counts
// as changed, because the new entry is empty, and so does a different length: one vec4 is 16
// bytes, two are 32.
bool GLProgram::uniformChanged(GLint location, const void* bytes, std::size_t length) {
    if (location < 0) return false;
    std::vector<unsigned char>& cached = uniformCache_[location];
    if (cached.size() == length && std::memcmp(cached.data(), bytes, length) == 0) return false;
    const auto* begin = static_cast<const unsigned char*>(bytes);
    cached.assign(begin, begin + length);
    return true;
}

void GLProgram::setUniform1i(GLint location, GLint value) {
    if (uniformChanged(location, &value, sizeof value)) glUniform1i(location, value);
}

void GLProgram::setUniform4(GLint location, const GLfloat* values, GLsizei count) {
    if (uniformChanged(location, values, sizeof(GLfloat) * 4 * count)) {
        glUniform4fv(location, count, values);
    }
}

// GL_FALSE means no transposing, so each matrix must be 16 floats in column-major order.
void GLProgram::setUniformMatrix4(GLint location, const GLfloat* values, GLsizei count) {
    if (uniformChanged(location, values, sizeof(GLfloat) * 16 * count)) {
        glUniformMatrix4fv(location, count, GL_FALSE, values);
    }
}

// Tests the names found active at link time, so an attribute the linker dropped sets no bit.
// Either position name sets the same bit; a_normal is bound at link but not reported here.
std::uint32_t GLProgram::builtinAttributeBits() const {
    std::uint32_t bits = 0;
    if (attributes_.count("a_position") || attributes_.count("aVertex")) bits |= kAttribBitPosition;
    if (attributes_.count("a_color")) bits |= kAttribBitColor;
    if (attributes_.count("a_texCoord")) bits |= kAttribBitTexCoord;
    return bits;
}

}  // namespace engine
