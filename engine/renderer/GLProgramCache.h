// Process-wide table of shader programs by key, filled with the built-in programs.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class GLProgram;

class GLProgramCache {
public:
    // The cache, created on first use with every built-in program compiled (needs a current GL
    // context).
    static GLProgramCache* instance();
    // Releases every program and forgets the cache (at tear-down, while the context exists).
    static void destroyShared();

    // The program under `key`, or null. Plain reference: the cache keeps it.
    GLProgram* programForKey(const std::string& key) const;
    // Stores `program` under `key` (retained), replacing and releasing any previous one.
    void addProgram(GLProgram* program, const std::string& key);
    std::size_t size() const { return programs_.size(); }

    ~GLProgramCache();

private:
    GLProgramCache() = default;
    void loadBuiltins();

    std::unordered_map<std::string, GLProgram*> programs_;  // retained
};

}  // namespace engine
