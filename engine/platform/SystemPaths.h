// What the system says about where things live: the executable, the working folder, user data.
#pragma once

#include <string>

namespace engine {

// The one place that asks the operating system for paths and creates folders, so the storage
// layer above stays free of environment variables and special folders.
class SystemPaths {
public:
    // Full path of the running executable, or "" when the system will not say.
    static std::string executablePath();

    // The folder holding the running executable, without a trailing "/"; "" when unknown.
    static std::string executableFolder();

    // True when both paths name the same existing folder, however either is spelled (links,
    // "..").
    static bool isSameFolder(const std::string& a, const std::string& b);

    // The process's current working folder without a trailing "/", or "" when unknown.
    static std::string workingDirectory();

    // Base folder for per-user data: $XDG_DATA_HOME when it is an absolute path, otherwise
    // $HOME/.local/share; "" when neither can be determined. No trailing "/".
    static std::string dataHome();

    // Creates the folder and any missing parents. True when the folder exists afterwards.
    static bool createDirectories(const std::string& path);
};

}  // namespace engine
