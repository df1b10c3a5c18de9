// The desktop's settings store: one small XML file, replaced whole on every save.
#include "engine/platform/SettingsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
// As many links in a row as the system itself follows before it calls it a loop.
constexpr int kMostLinks = 40;
// Another game holds the lock for one read and write of a small file, milliseconds. One that
// holds it far longer is stopped or hung; a write then goes ahead without it, rather than the
// game freezing: 2000 tries at least a millisecond apart.
constexpr int kLockTries = 2000;
constexpr useconds_t kLockPause = 1000;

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

// Follows the symbolic links `path` is, one after another, to the name the last one gives, which
// need not exist. False for a loop (or a chain longer than the system follows).
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string text(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096, '\0');
        ssize_t n = ::readlink(target.c_str(), text.data(), text.size());
        // A link that changed under us (or grew) is read again on the next write.
        if (n <= 0 || static_cast<size_t>(n) >= text.size()) return true;
        text.resize(static_cast<size_t>(n));
        // A relative link is read from the folder the link lies in.
        target = text[0] == '/' ? text : folderOf(target) + "/" + text;
    }
    return false;
}

// Hidden beside the file, and never removed: a lock file removed while another game waits on it
// would let two games lock two different files.
std::string lockPathOf(const std::string& path) {
    return folderOf(path) + "/." + fileNameOf(path) + ".lock";
}

// Keeps other processes' edits of the settings file out while one edit reads, changes and writes
// it. A flock() lock belongs to the open file, so the kernel drops it with the process that held
// it: a game killed in the middle of a write leaves no stale lock behind.
class FileLock final : public SettingsFile::EditLock {
public:
    explicit FileLock(const std::string& lockPath) {
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
        if (fd_ < 0) return;
        for (int tries = 0;; ++tries) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) break;
            if (tries >= kLockTries) {
                heldElsewhere_ = true;
                break;
            }
            ::usleep(kLockPause);
        }
        ::close(fd_);
        fd_ = -1;
    }
    ~FileLock() override {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool heldElsewhere() const override { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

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

// The text with every processing instruction after the document's start taken out. XML allows
// them anywhere (`<nHint><?pi x?>7</nHint>` is well-formed), but the parser only takes them as
// declarations before anything else and refuses the whole file for one found later. They carry
// nothing the store reads. The scan steps over markup the way the parser does, so "<?" inside a
// comment, character data, a DOCTYPE or an attribute value stays as it is.
std::string withoutProcessingInstructions(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool prolog = true;  // only declarations and white space so far
    size_t at = 0;
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        out = kByteOrderMark;
        at = kByteOrderMark.size();
    }
    // Copies up to and including `end`, or, when it is not found, everything left.
    auto copyThrough = [&](size_t from, const char* end) {
        size_t found = text.find(end, from);
        size_t stop = found == std::string::npos ? text.size() : found + std::strlen(end);
        out.append(text, at, stop - at);
        at = stop;
    };
    while (at < text.size()) {
        size_t open = text.find('<', at);
        if (open == std::string::npos) open = text.size();
        for (size_t i = at; i < open && prolog; ++i) {
            if (!std::isspace(static_cast<unsigned char>(text[i]))) prolog = false;
        }
        out.append(text, at, open - at);
        at = open;
        if (at >= text.size()) break;
        if (text.compare(at, 4, "<!--") == 0) {
            prolog = false;
            copyThrough(at + 4, "-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            prolog = false;
            copyThrough(at + 9, "]]>");
        } else if (text.compare(at, 2, "<!") == 0) {
            prolog = false;
            copyThrough(at + 2, ">");
        } else if (text.compare(at, 2, "<?") == 0) {
            size_t end = text.find("?>", at + 2);
            if (prolog || end == std::string::npos) {
                // The declaration stays; an unclosed one is the parser's to refuse.
                copyThrough(at + 2, "?>");
            } else {
                at = end + 2;
            }
        } else {
            prolog = false;
            // A tag: up to its ">", stepping over quoted attribute values.
            size_t i = at + 1;
            char quote = 0;
            for (; i < text.size(); ++i) {
                char c = text[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            size_t stop = i < text.size() ? i + 1 : text.size();
            out.append(text, at, stop - at);
            at = stop;
        }
    }
    return out;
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

    bool ensureExists() override {
        struct stat info;
        // Only a file that is plainly not there is made; one that cannot be looked at may exist.
        if (::stat(path_.c_str(), &info) == 0 || errno != ENOENT) return false;
        std::string target;
        if (!followLinks(path_, target)) return false;
        // Another game starting at the same moment may have made it and written to it since.
        FileLock lock(lockPathOf(target));
        if (::stat(path_.c_str(), &info) == 0 || errno != ENOENT) return false;
        save({});
        return true;
    }

    std::unique_ptr<EditLock> lockEdits() override {
        std::string target;
        // A loop of links has no file to lock; reading it fails and the store keeps to memory.
        if (!followLinks(path_, target)) return nullptr;
        return std::make_unique<FileLock>(lockPathOf(target));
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
        if (tooLarge || text.empty()) return Load::Damaged;
        text = withoutProcessingInstructions(text);
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS ||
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
            entry.value = wellFormed(entry.value);
            entries.push_back(std::move(entry));
        }
        return Load::Ok;
    }

    bool save(const std::vector<Entry>& entries) override;
    void setAside() override;

private:
    void removeOldSetAside(const std::string& target, const std::string& justMade);
    void reportUnwritable(const std::string& file, int error);

    std::string path_;
    bool reportedUnwritable_ = false;
};

void XmlSettingsFile::setAside() {
    std::string target;
    if (!followLinks(path_, target)) return;
    LocalTime t = LocalTime::now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    // Beside the file itself: the folder of a link may be one the player never looks in.
    std::string base = target + ".damaged-" + stamp;
    std::string aside = base;
    struct stat info;
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(target.c_str(), aside.c_str()) != 0) {
        log("UserDefault: %s could not be read and could not be moved aside (%s); replacing it",
            target.c_str(), std::strerror(errno));
        return;
    }
    log("UserDefault: %s could not be read; kept it as %s and wrote what the game knew",
        target.c_str(), aside.c_str());
    removeOldSetAside(target, fileNameOf(aside));
}

void XmlSettingsFile::removeOldSetAside(const std::string& target, const std::string& justMade) {
    std::string folder = folderOf(target);
    std::string prefix = setAsidePrefix(target);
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
        element->InsertEndChild(doc.NewText(wellFormed(entry.value).c_str()));
        root->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    std::string bytes = withCrLf(printer.CStr());

    // Written beside the real file and renamed over it, so the file is never seen half-written.
    // A link is written through: renamed over, it would stop being one.
    std::string target;
    if (!followLinks(path_, target)) {
        reportUnwritable(path_, ELOOP);
        return false;
    }
    std::string temp = folderOf(target) + "/" + temporaryPrefix(target) + "XXXXXX";
    int error = 0;
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        errno = 0;
        if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno ? errno : EIO;
        if (::close(fd) != 0 && !error) error = errno;
        if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
        if (error) ::unlink(temp.c_str());
    }
    if (error) {
        reportUnwritable(target, error);
        return false;
    }
    // The rename itself must reach the disk, or a power cut could bring the old file back.
    int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void XmlSettingsFile::reportUnwritable(const std::string& file, int error) {
    if (reportedUnwritable_) return;
    reportedUnwritable_ = true;
    log("UserDefault: cannot write %s (%s); settings will not be kept", file.c_str(),
        std::strerror(error));
}

// The store's own temporary copies beside `path` older than a minute go.
void removeStaleTemporariesBeside(const std::string& path) {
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

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::open(const std::string& path) {
    return std::make_unique<XmlSettingsFile>(path);
}

void SettingsFile::removeStaleTemporaries(const std::string& path) {
    removeStaleTemporariesBeside(path);
    std::string target;
    if (followLinks(path, target) && target != path) removeStaleTemporariesBeside(target);
}

}  // namespace engine
