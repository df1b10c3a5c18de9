// Turns resource names into full paths, reads whole files and knows the writable folder.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Process-wide file access for the engine. Resource names such as "images/up.png" are looked up
// under the resource root; absolute paths (starting with "/") are used as they are. Not
// reference counted: the singleton lives until the process ends. Main thread only.
class FileUtils {
public:
    // The singleton, created and initialised on first use.
    static FileUtils* instance();

    // Picks the resource root: the working folder when it holds images/, otherwise a resources
    // folder beside the executable or one level above it, otherwise `fallback` when it holds
    // images/, otherwise the working folder. Every folder given without a trailing "/".
    static std::string chooseResourceRoot(const std::string& workingDir,
                                          const std::string& executableDir,
                                          const std::string& fallback);

    // A root built for one folder (tests use it; the game uses instance()).
    explicit FileUtils(std::string resourceRoot);

    // The folder resource names are looked up in, ending with "/".
    const std::string& resourceRoot() const { return resourceRoot_; }

    // Offers a last-resort resources folder (the one the build knows). It is taken only when the
    // root found at start-up holds no images/ while this folder does.
    void setFallbackResourceRoot(const std::string& folder);

    // The full path of a resource name; the name itself when no such file exists (not cached, so
    // a file that appears later is still found). Names that climb out of the resource root with
    // ".." are never found.
    std::string fullPath(const std::string& name);

    // The whole file; empty when it cannot be read or is empty.
    std::vector<unsigned char> readBytes(const std::string& name);

    // The whole file as text, up to its first zero byte; empty when it cannot be read.
    std::string readText(const std::string& name);

    // True for an existing regular file (a folder is not a file). Relative paths count from the
    // resource root.
    bool fileExists(const std::string& path) const;

    // On this platform a path is absolute when it starts with "/".
    static bool isAbsolute(const std::string& path);

    // The per-user folder for settings: $XDG_DATA_HOME/tobirando/, or ~/.local/share/tobirando/
    // when that one is unset or cannot be made; created with its parents, ends with "/". It is
    // named after the game, not the executable, so a renamed or versioned binary finds the same
    // settings. "" when neither folder can be made: callers then keep nothing on disk rather
    // than write beside the resources or the executable.
    std::string writablePath() const;

private:
    std::vector<unsigned char> readWhole(const std::string& name, bool asText);

    std::vector<std::string> lookupFolders_;
    std::string resourceRoot_;
    std::unordered_map<std::string, std::string> resolvedCache_;
};

}  // namespace engine
