// Process-wide table of shader programs by key, filled with the built-in programs.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class GLProgram;

class GLProgramCache {
public:
    // The cache, created empty on first use.
    static GLProgramCache* instance();
    // Releases every program and forgets the cache (at tear-down, while the context exists).
    static void destroyShared();

    // The program under `key`, or null; a built-in one is compiled on first request (needs a
    // current GL context). Plain reference: the cache keeps it.
    GLProgram* programForKey(const std::string& key);
    // Stores `program` under `key` (retained), replacing and releasing any previous one.
    void addProgram(GLProgram* program, const std::string& key);
    std::size_t size() const { return programs_.size(); }

    ~GLProgramCache();

private:
    GLProgramCache() = default;
    GLProgram* compileBuiltin(const std::string& key);

    std::unordered_map<std::string, GLProgram*> programs_;  // retained
};

}  // namespace engine
