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

    // The folders the resource root is looked for in, in order, without trailing "/" and with
    // ".." resolved: share/<executable name>/resources, then share/<executable name> of an
    // installed prefix (<prefix>/bin/<name> finds <prefix>/share/<name>/resources, wherever the
    // prefix is and whatever the working folder holds); the
    // working folder; a resources folder beside the executable or one level above it (a build
    // tree); `fallback`. Empty arguments add nothing.
    static std::vector<std::string> resourceRootCandidates(const std::string& workingDir,
                                                           const std::string& executablePath,
                                                           const std::string& fallback);
    // The first candidate that holds images/, otherwise the working folder; ends with "/".
    static std::string chooseResourceRoot(const std::string& workingDir,
                                          const std::string& executablePath,
                                          const std::string& fallback);

    // A root built for one folder (tests use it; the game uses instance()).
    explicit FileUtils(std::string resourceRoot);

    // The folder resource names are looked up in, ending with "/".
    const std::string& resourceRoot() const { return resourceRoot_; }

    // Offers a last-resort resources folder (the one the build knows). It is taken only when the
    // root found at start-up holds no images/ while this folder does.
    void setFallbackResourceRoot(const std::string& folder);

    // True when the resource root holds images/, the folder every picture is named under.
    bool resourcesFound() const;
    // Every folder the root was looked for in, in order; says where when nothing was found.
    const std::vector<std::string>& searchedFolders() const { return searchedFolders_; }

    // The full path of a resource name; the name itself when no such file exists (not cached, so
    // a file that appears later is still found). Names that climb out of the resource root with
    // ".." are never found.
    std::string fullPath(const std::string& name);

    // A variant of the resources ("contrast"): "images/hole.png" is then looked up as
    // "images/contrast/hole.png" first, and as itself where the variant has no such file. ""
    // (the default) looks up every name as it is.
    void setVariant(const std::string& variant);
    const std::string& variant() const { return variant_; }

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

    // Puts the writable folder at `folder` instead of the per-user one, so a test can keep its
    // settings in a folder of its own without changing the environment; "" goes back to the
    // per-user folder. The settings store opened before keeps its file until
    // UserDefault::resetInstance().
    void setWritablePath(const std::string& folder);

private:
    std::vector<unsigned char> readWhole(const std::string& name, bool asText);

    std::vector<std::string> lookupFolders_;
    std::string variant_;
    std::vector<std::string> searchedFolders_;
    std::string resourceRoot_;
    std::unordered_map<std::string, std::string> resolvedCache_;
    // Set by setWritablePath; empty: the per-user folder.
    std::string writableOverride_;
};

}  // namespace engine
