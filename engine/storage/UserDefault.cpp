// The persistent key-value store for settings and progress, one small XML file.
#include "engine/storage/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/platform/LocalTime.h"
#include "engine/platform/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootName = "userDefaultRoot";
constexpr const char* kDeclaration = "xml version=\"1.0\" encoding=\"UTF-8\"";

bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isValidKey(const std::string& key) {
    if (key.empty() || !isNameStart(static_cast<unsigned char>(key[0]))) return false;
    for (unsigned char c : key) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

// The first child element named key, in document order; null when there is none.
tinyxml2::XMLElement* findEntry(tinyxml2::XMLDocument& doc, const std::string& key) {
    tinyxml2::XMLElement* root = doc.FirstChildElement();
    return root ? root->FirstChildElement(key.c_str()) : nullptr;
}

// The file keeps Windows line ends, so files move between platforms unchanged.
std::string withCrLf(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The process-wide store: made by instance(), dropped by resetInstance().
UserDefault* shared = nullptr;

}  // namespace

UserDefault* UserDefault::instance() {
    if (!shared) {
        shared = new UserDefault(FileUtils::instance()->writablePath() + kFileName);
        removeStaleTemporaries(shared->path());
    }
    shared->ensureFile();
    return shared;
}

void UserDefault::resetInstance() {
    delete shared;
    shared = nullptr;
}

void UserDefault::removeStaleTemporaries(const std::string& path) {
    constexpr long kStaleSeconds = 60;
    std::string folder = folderOf(path);
    std::string prefix = path.substr(path.rfind('/') + 1) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::time_t now = std::time(nullptr);
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // mkostemp's names: the prefix and six letters or digits.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string full = folder + "/" + name;
        struct stat info;
        if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime > kStaleSeconds) {
            ::unlink(full.c_str());
        }
    }
    ::closedir(dir);
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {}

void UserDefault::ensureFile() {
    struct stat info;
    if (::stat(path_.c_str(), &info) == 0) return;
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration(kDeclaration));
    doc.InsertEndChild(doc.NewElement(kRootName));
    save(doc);
}

UserDefault::Load UserDefault::load(tinyxml2::XMLDocument& doc) const {
    struct stat info;
    if (::stat(path_.c_str(), &info) != 0 && errno == ENOENT) return Load::Missing;
    std::string text = FileUtils::instance()->readText(path_);
    if (text.empty() || doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS ||
        !doc.FirstChildElement()) {
        return Load::Damaged;
    }
    return Load::Ok;
}

int UserDefault::readInt(const std::string& key, int defaultValue) {
    tinyxml2::XMLDocument doc;
    if (!isValidKey(key) || load(doc) != Load::Ok) return defaultValue;
    tinyxml2::XMLElement* entry = findEntry(doc, key);
    const tinyxml2::XMLNode* value = entry ? entry->FirstChild() : nullptr;
    if (!value || !value->Value()) return defaultValue;
    // Out-of-range numbers saturate instead of wrapping into a different value.
    long long number = std::strtoll(value->Value(), nullptr, 10);
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

std::string UserDefault::readString(const std::string& key, const std::string& defaultValue) {
    tinyxml2::XMLDocument doc;
    if (!isValidKey(key) || load(doc) != Load::Ok) return defaultValue;
    tinyxml2::XMLElement* entry = findEntry(doc, key);
    const tinyxml2::XMLNode* value = entry ? entry->FirstChild() : nullptr;
    if (!value || !value->Value()) return defaultValue;
    return value->Value();
}

void UserDefault::writeInt(const std::string& key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    writeString(key, text);
}

void UserDefault::writeString(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    if (!isValidKey(key)) {
        log("UserDefault: refused the key \"%s\", which is not an XML name", key.c_str());
        return;
    }
    tinyxml2::XMLDocument doc;
    Load state = load(doc);
    if (state != Load::Ok) {
        // Dropping writes to a damaged file would lose the player's progress for good; keep the
        // damaged file for inspection and carry on with an empty store.
        if (state == Load::Damaged) setAside();
        doc.Clear();
        doc.InsertEndChild(doc.NewDeclaration(kDeclaration));
        doc.InsertEndChild(doc.NewElement(kRootName));
    }

    tinyxml2::XMLElement* entry = findEntry(doc, key);
    if (entry) {
        if (tinyxml2::XMLNode* first = entry->FirstChild()) {
            first->SetValue(value.c_str());
        } else {
            entry->InsertEndChild(doc.NewText(value.c_str()));
        }
    } else {
        entry = doc.NewElement(key.c_str());
        entry->InsertEndChild(doc.NewText(value.c_str()));
        doc.FirstChildElement()->InsertEndChild(entry);
    }
    save(doc);
}

void UserDefault::setAside() {
    LocalTime t = LocalTime::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    std::string base = path_ + ".damaged-" + stamp;
    std::string aside = base;
    struct stat info;
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        log("UserDefault: %s could not be read; kept it as %s and started an empty store",
            path_.c_str(), aside.c_str());
    } else {
        log("UserDefault: %s could not be read and could not be moved aside (%s); replacing it",
            path_.c_str(), std::strerror(errno));
    }
}

bool UserDefault::save(const tinyxml2::XMLDocument& doc) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    std::string bytes = withCrLf(printer.CStr());

    // Written beside the real file and renamed over it, so the file is never seen half-written.
    std::string temp = path_ + ".XXXXXX";
    int error = 0;
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        errno = 0;
        if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno ? errno : EIO;
        if (::close(fd) != 0 && !error) error = errno;
        if (!error && ::rename(temp.c_str(), path_.c_str()) != 0) error = errno;
        if (error) ::unlink(temp.c_str());
    }
    bool ok = error == 0;
    if (ok) {
        // The rename itself must reach the disk, or a power cut could bring the old file back.
        int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    } else if (!reportedUnwritable_) {
        reportedUnwritable_ = true;
        log("UserDefault: cannot write %s (%s); settings will not be kept", path_.c_str(),
            std::strerror(error));
    }
    return ok;
}

}  // namespace engine
