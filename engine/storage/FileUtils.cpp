// Turns resource names into full paths, reads whole files and knows the writable folder.
#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/platform/SystemPaths.h"

namespace engine {

namespace {

constexpr const char* kWritableFolderName = "tobirando";

bool isFolder(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool holdsImages(const std::string& folder) {
    return !folder.empty() && isFolder(folder + "/images");
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The executable's file name without its extension: the name of its folders under share/ and
// under the user's data home.
std::string programName(const std::string& executablePath) {
    std::string name = executablePath.substr(executablePath.rfind('/') + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// "/opt/game/bin/../share/game/" as "/opt/game/share/game", so messages show plain paths.
std::string plainFolder(const std::string& folder) {
    std::string plain = std::filesystem::path(folder).lexically_normal().string();
    while (plain.size() > 1 && plain.back() == '/')
        plain.pop_back();
    return plain;
}

// The first folder that holds images/, otherwise the working folder; ends with "/".
std::string firstHoldingImages(const std::vector<std::string>& candidates,
                               const std::string& workingDir) {
    for (const std::string& candidate : candidates) {
        if (holdsImages(candidate)) return withSlash(candidate);
    }
    return withSlash(workingDir.empty() ? "." : workingDir);
}

// True when walking the name's "/"-separated pieces never climbs above where it started.
bool staysInside(const std::string& name) {
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string piece = name.substr(start, end - start);
        if (piece == "..") {
            if (--depth < 0) return false;
        } else if (!piece.empty() && piece != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::instance() {
    static FileUtils* shared = [] {
        const std::string working = SystemPaths::workingDirectory();
        const std::string exe = SystemPaths::executablePath();
        const std::vector<std::string> candidates = resourceRootCandidates(working, exe, "");
        auto* files = new FileUtils(firstHoldingImages(candidates, working));
        files->searchedFolders_ = candidates;
        return files;
    }();
    return shared;
}

std::vector<std::string> FileUtils::resourceRootCandidates(const std::string& workingDir,
                                                           const std::string& executablePath,
                                                           const std::string& fallback) {
    std::vector<std::string> candidates;
    auto add = [&candidates](const std::string& folder) {
        std::string plain = plainFolder(folder);
        for (const std::string& known : candidates) {
            if (known == plain) return;
        }
        candidates.push_back(plain);
    };
    const std::string executableDir = folderOf(executablePath);
    // An installed copy comes first: a working folder that happens to hold some images/ must
    // not replace the game's own pictures. It keeps them in share/<name>/resources, as with a
    // prefix of ~/.local share/<name> is the player's own data folder, where the settings file
    // lives; share/<name> itself is where older installs kept them.
    if (!executableDir.empty()) {
        add(executableDir + "/../share/" + programName(executablePath) + "/resources");
        add(executableDir + "/../share/" + programName(executablePath));
    }
    if (!workingDir.empty()) add(workingDir);
    if (!executableDir.empty()) {
        add(executableDir + "/resources");
        add(executableDir + "/../resources");
    }
    if (!fallback.empty()) add(fallback);
    return candidates;
}

std::string FileUtils::chooseResourceRoot(const std::string& workingDir,
                                          const std::string& executablePath,
                                          const std::string& fallback) {
    return firstHoldingImages(resourceRootCandidates(workingDir, executablePath, fallback),
                              workingDir);
}

FileUtils::FileUtils(std::string resourceRoot) : resourceRoot_(withSlash(std::move(resourceRoot))) {
    lookupFolders_ = {resourceRoot_};
}

void FileUtils::setFallbackResourceRoot(const std::string& folder) {
    if (resourcesFound()) return;
    if (!folder.empty()) searchedFolders_.push_back(plainFolder(folder));
    if (!holdsImages(folder)) return;
    resourceRoot_ = withSlash(folder);
    lookupFolders_ = {resourceRoot_};
    // Names resolved under the old root would now be wrong.
    resolvedCache_.clear();
}

bool FileUtils::resourcesFound() const {
    // The root ends with "/"; the file system's own root is nothing but that (a page's files).
    return holdsImages(resourceRoot_.size() > 1 ? resourceRoot_.substr(0, resourceRoot_.size() - 1)
                                                : resourceRoot_);
}

std::string FileUtils::fullPath(const std::string& name) {
    if (name.empty()) return "";
    if (isAbsolute(name)) return name;
    auto cached = resolvedCache_.find(name);
    if (cached != resolvedCache_.end()) return cached->second;
    // Names come from data files too; one that climbs out of the root must not reach other files.
    if (!staysInside(name)) return name;

    size_t slash = name.rfind('/');
    std::string folderPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    std::string filePart = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const std::string& folder : lookupFolders_) {
        if (!variant_.empty()) {
            std::string candidate = withSlash(folder + folderPart) + variant_ + "/" + filePart;
            if (fileExists(candidate)) {
                resolvedCache_.emplace(name, candidate);
                return candidate;
            }
        }
        std::string candidate = withSlash(folder + folderPart) + filePart;
        if (fileExists(candidate)) {
            resolvedCache_.emplace(name, candidate);
            return candidate;
        }
    }
    return name;
}

void FileUtils::setVariant(const std::string& variant) {
    if (variant == variant_) return;
    variant_ = variant;
    resolvedCache_.clear();
}

std::vector<unsigned char> FileUtils::readBytes(const std::string& name) {
    return readWhole(name, false);
}

std::string FileUtils::readText(const std::string& name) {
    std::vector<unsigned char> bytes = readWhole(name, true);
    // Text ends at the first zero byte, the way a C string would read it.
    return std::string(reinterpret_cast<const char*>(bytes.data()));
}

std::vector<unsigned char> FileUtils::readWhole(const std::string& name, bool asText) {
    std::vector<unsigned char> bytes;
    if (name.empty()) return asText ? std::vector<unsigned char>{0} : bytes;
    std::string full = fullPath(name);
    // A name not found resolves to itself; it must not be opened relative to some other folder.
    if (!isAbsolute(full)) {
        return asText ? std::vector<unsigned char>{0} : bytes;
    }
    // Non-blocking, so a pipe standing where a file should be cannot hang the game.
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            bytes.resize(static_cast<size_t>(info.st_size));
            size_t done = 0;
            while (done < bytes.size()) {
                ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            // A file that shrank while being read gives nothing rather than half of itself.
            if (done != bytes.size()) bytes.clear();
        }
        ::close(fd);
    }
    if (asText) bytes.push_back(0);
    return bytes;
}

bool FileUtils::fileExists(const std::string& path) const {
    if (path.empty()) return false;
    std::string full = path;
    if (!isAbsolute(path)) {
        if (!staysInside(path)) return false;
        full = resourceRoot_ + path;
    }
    struct stat info;
    return ::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::writablePath() const {
    if (!writableOverride_.empty()) {
        SystemPaths::createDirectories(writableOverride_);
        return withSlash(writableOverride_);
    }
    for (const std::string& base : SystemPaths::dataHomes()) {
        std::string path = base + "/" + kWritableFolderName;
        if (SystemPaths::createDirectories(path)) return path + "/";
    }
    return "";
}

void FileUtils::setWritablePath(const std::string& folder) {
    writableOverride_ = folder;
}

}  // namespace engine
