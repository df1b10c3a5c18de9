// What the system says about where things live: the executable, the working folder, user data.
#include "engine/platform/SystemPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace engine {

namespace {

// Asks the system for the executable, the working folder and the user's data folders, and reports
// failure as an empty string, an empty list or false. homeDirectory feeds missingHome, which
// dataHomes consults to drop base folders inside a home that does not exist. Nothing is cached, so
// each call sees the environment as it is then.
bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // No usable $HOME (a stripped service environment): the password database still knows.
    struct passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
    return "";
}

std::string withoutTrailingSlashes(std::string path) {
    // The size check keeps the root: "/home/a//" becomes "/home/a", while "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::string SystemPaths::executablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return "";
        // readlink cuts a long path without an error and adds no terminating null. A result that
        // fills the buffer may therefore be cut, so it is read again into twice the room.
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::string SystemPaths::executableFolder() {
    const std::string exe = executablePath();
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return "";
    // For "/game" the slash is at 0 and substr would give "", which means unknown.
    return slash == 0 ? "/" : exe.substr(0, slash);
}

bool SystemPaths::isSameFolder(const std::string& a, const std::string& b) {
    struct stat first;
    struct stat second;
    if (a.empty() || b.empty() || ::stat(a.c_str(), &first) != 0 ||
        ::stat(b.c_str(), &second) != 0) {
        return false;
    }
    // Inode numbers repeat between file systems, so the device must match too.
    return S_ISDIR(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string SystemPaths::workingDirectory() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) {
            std::string path(buffer.data());
            if (path.size() > 1 && path.back() == '/') path.pop_back();
            return path;
        }
        // ERANGE means only that the buffer was too small; any other error, such as a deleted
        // working folder, ends the search.
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
}

std::string SystemPaths::missingHome() {
    const std::string home = withoutTrailingSlashes(homeDirectory());
    return home.empty() || isDirectory(home) ? "" : home;
}

std::vector<std::string> SystemPaths::dataHomes() {
    std::vector<std::string> found;
    const std::string missing = missingHome();
    auto inMissingHome = [&](const std::string& path) {
        // The added "/" keeps "/home/ab" from counting as inside "/home/a".
        return !missing.empty() && (path == missing || path.rfind(missing + "/", 0) == 0);
    };
    // Relative values are invalid by the XDG rules and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/' && !inMissingHome(withoutTrailingSlashes(xdg))) {
        found.push_back(withoutTrailingSlashes(xdg));
    }
    std::string home = withoutTrailingSlashes(homeDirectory());
    // A home of "/" is emptied first, giving "/.local/share" rather than a doubled slash.
    if (!home.empty() && missing.empty())
        found.push_back((home == "/" ? "" : home) + "/.local/share");
    return found;
}

bool SystemPaths::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Walk down from the top, creating each missing level; an existing folder is normal.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return isDirectory(path);
        }
        if (slash == std::string::npos) break;
    }
    // EEXIST also comes back for a plain file of that name, so the result is checked here.
    return isDirectory(path);
}

}  // namespace engine
