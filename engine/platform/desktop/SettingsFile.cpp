// The desktop's settings store: one small XML file, replaced whole on every save.
#include "engine/platform/SettingsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/LocalTime.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* kRootName = "userDefaultRoot";
constexpr const char* kDeclaration = "xml version=\"1.0\" encoding=\"UTF-8\"";
// A few hundred entries make a few kilobytes; anything this large is not a settings file.
constexpr size_t kMaxFileBytes = 16u << 20;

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

std::string fileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Temporary copies are hidden and carry a marker, so cleaning them up can never catch a file a
// person made (a "UserDefault.xml.backup", say).
std::string temporaryPrefix(const std::string& path) {
    return "." + fileNameOf(path) + ".saving-";
}

std::string setAsidePrefix(const std::string& path) {
    return fileNameOf(path) + ".damaged-";
}

bool allOf(const std::string& text, size_t from, size_t count, int (*test)(int)) {
    if (from + count > text.size()) return false;
    for (size_t i = from; i < from + count; ++i) {
        if (!test(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// When `name` is a set-aside copy's name ("<prefix>YYYYMMDD-HHMMSS", then "-<n>" for later ones
// of the same second), its order of making: the stamp, then n (1 for the first).
bool setAsideOrder(const std::string& name, const std::string& prefix,
                   std::pair<std::string, long>& order) {
    size_t p = prefix.size();
    if (name.compare(0, p, prefix) != 0 || !allOf(name, p, 8, ::isdigit) || name.size() < p + 15 ||
        name[p + 8] != '-' || !allOf(name, p + 9, 6, ::isdigit)) {
        return false;
    }
    std::string stamp = name.substr(p, 15);
    size_t rest = p + 15;
    if (rest == name.size()) {
        order = {stamp, 1};
        return true;
    }
    size_t digits = name.size() - rest - 1;
    if (name[rest] != '-' || digits == 0 || digits > 9 || !allOf(name, rest + 1, digits, ::isdigit))
        return false;
    order = {stamp, std::stol(name.substr(rest + 1))};
    return true;
}

bool isRegularFile(const std::string& path, std::time_t* modified = nullptr) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (modified) *modified = info.st_mtime;
    return true;
}

// Reads what the descriptor holds, up to the first zero byte. False when it is not a regular
// file or a read fails; `tooLarge` when it holds more than any settings file would.
bool readAll(int fd, std::string& text, bool& tooLarge) {
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
    }
    text.resize(std::strlen(text.c_str()));
    return true;
}

// The entry's text the way a DOM reads an element's text content: every text and character-data
// node inside it, in document order. Element names, comments and processing instructions add
// nothing. The parser bounds nesting, so the recursion is shallow.
void appendText(const tinyxml2::XMLNode* node, std::string& out) {
    for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const tinyxml2::XMLText* text = child->ToText()) {
            out += text->Value();
        } else if (child->ToElement()) {
            appendText(child, out);
        }
    }
}

// The file at one path; see SettingsFile for its form.
class XmlSettingsFile final : public SettingsFile {
public:
    explicit XmlSettingsFile(std::string path) : path_(std::move(path)) {}

    void ensureExists() override {
        struct stat info;
        // Only a file that is plainly not there is made; one that cannot be looked at may exist.
        if (::stat(path_.c_str(), &info) == 0 || errno != ENOENT) return;
        save({});
    }

    Load load(std::vector<Entry>& entries, std::string& reason) override {
        entries.clear();
        // Non-blocking, so a pipe standing where the file should be cannot hang the game.
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return Load::Missing;
        std::string text;
        bool tooLarge = false;
        int error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            if (!readAll(fd, text, tooLarge)) error = errno ? errno : EINVAL;
            ::close(fd);
        }
        if (error) {
            reason = std::strerror(error);
            return Load::Unreadable;
        }
        tinyxml2::XMLDocument doc;
        if (tooLarge || text.empty() ||
            doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS ||
            !doc.FirstChildElement()) {
            return Load::Damaged;
        }
        // The first element is the root whatever its name; its children are the entries.
        const tinyxml2::XMLElement* root = doc.FirstChildElement();
        for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element;
             element = element->NextSiblingElement()) {
            // Only keys could ever be read back; anything else the parser took for a name goes.
            if (!isKey(element->Name())) continue;
            Entry entry{element->Name(), ""};
            appendText(element, entry.value);
            entries.push_back(std::move(entry));
        }
        return Load::Ok;
    }

    bool save(const std::vector<Entry>& entries) override;
    void setAside() override;

private:
    void removeOldSetAside(const std::string& justMade);

    std::string path_;
    bool reportedUnwritable_ = false;
};

void XmlSettingsFile::setAside() {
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
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        log("UserDefault: %s could not be read and could not be moved aside (%s); replacing it",
            path_.c_str(), std::strerror(errno));
        return;
    }
    log("UserDefault: %s could not be read; kept it as %s and started an empty store",
        path_.c_str(), aside.c_str());
    removeOldSetAside(fileNameOf(aside));
}

void XmlSettingsFile::removeOldSetAside(const std::string& justMade) {
    std::string folder = folderOf(path_);
    std::string prefix = setAsidePrefix(path_);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::pair<std::pair<std::string, long>, std::string>> copies;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        std::pair<std::string, long> order;
        // The copy just made stays whatever its stamp says: the clock may have gone back.
        if (name != justMade && setAsideOrder(name, prefix, order) &&
            isRegularFile(folder + "/" + name)) {
            copies.push_back({order, name});
        }
    }
    ::closedir(dir);
    std::sort(copies.begin(), copies.end(), std::greater<>());
    for (size_t i = kKeptSetAside - 1; i < copies.size(); ++i) {
        ::unlink((folder + "/" + copies[i].second).c_str());
    }
}

bool XmlSettingsFile::save(const std::vector<Entry>& entries) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration(kDeclaration));
    tinyxml2::XMLElement* root = doc.NewElement(kRootName);
    doc.InsertEndChild(root);
    for (const Entry& entry : entries) {
        tinyxml2::XMLElement* element = doc.NewElement(entry.key.c_str());
        element->InsertEndChild(doc.NewText(entry.value.c_str()));
        root->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    std::string bytes = withCrLf(printer.CStr());

    // Written beside the real file and renamed over it, so the file is never seen half-written.
    std::string temp = folderOf(path_) + "/" + temporaryPrefix(path_) + "XXXXXX";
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

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::open(const std::string& path) {
    return std::make_unique<XmlSettingsFile>(path);
}

void SettingsFile::removeStaleTemporaries(const std::string& path) {
    constexpr long kStaleSeconds = 60;
    std::string folder = folderOf(path);
    std::string prefix = temporaryPrefix(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // The wall clock, as file times count; the frame clock would not compare with them.
    const long long now = LocalTime::secondsSinceEpoch();
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // mkostemp's names: the prefix and six letters or digits.
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() != prefix.size() + 6 ||
            !allOf(name, prefix.size(), 6, ::isalnum)) {
            continue;
        }
        std::string full = folder + "/" + name;
        std::time_t modified = 0;
        if (isRegularFile(full, &modified) &&
            now - static_cast<long long>(modified) > kStaleSeconds) {
            ::unlink(full.c_str());
        }
    }
    ::closedir(dir);
}

}  // namespace engine
