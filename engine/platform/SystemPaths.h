// What the system says about where things live: the executable, the working folder, user data.
#pragma once

#include <string>
#include <vector>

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

    // Base folders for per-user data, best first: $XDG_DATA_HOME when it is an absolute path,
    // then $HOME/.local/share. Empty when neither can be determined. No trailing "/". Neither is
    // given when it lies in a home folder that does not exist: an account such as Debian's
    // "nobody" names one that must never be made, and folders made below it would make it.
    static std::vector<std::string> dataHomes();

    // The home folder when it is named but does not exist, else "".
    static std::string missingHome();

    // Creates the folder and any missing parents. True when the folder exists afterwards.
    static bool createDirectories(const std::string& path);
};

}  // namespace engine
