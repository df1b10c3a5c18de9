// The persistent key-value store for settings and progress.
#include "engine/storage/UserDefault.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/SystemPaths.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.xml";

// The process-wide store: made by instance(), dropped by resetInstance().
UserDefault* shared = nullptr;

// A stored integer: a C decimal (leading blanks, sign, digits up to the first non-digit; no
// digits give 0). Out-of-range numbers saturate instead of wrapping into a different value.
int parseInt(const std::string& text) {
    long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

}  // namespace

UserDefault* UserDefault::instance() {
    if (!shared) {
        std::string folder = FileUtils::instance()->writablePath();
        if (folder.empty()) {
            // On standard error: a player who starts the game from a terminal with a broken
            // environment should see why nothing will be kept.
            const std::string home = SystemPaths::missingHome();
            if (!home.empty()) {
                std::fprintf(stderr,
                             "UserDefault: the home folder %s does not exist and $XDG_DATA_HOME "
                             "names no usable folder; playing without saving (settings are "
                             "kept in memory for this run)\n",
                             home.c_str());
            } else {
                std::fprintf(stderr,
                             "UserDefault: no folder for settings ($XDG_DATA_HOME and "
                             "~/.local/share cannot be used); playing without saving (settings "
                             "are kept in memory for this run)\n");
            }
            shared = new UserDefault("");
        } else {
            shared = new UserDefault(folder + kFileName);
            removeStaleTemporaries(shared->path());
        }
    }
    shared->ensureFile();
    return shared;
}

void UserDefault::resetInstance() {
    delete shared;
    shared = nullptr;
}

void UserDefault::removeStaleTemporaries(const std::string& path) {
    SettingsFile::removeStaleTemporaries(path);
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)), inMemory_(path_.empty()) {
    if (!inMemory_) file_ = SettingsFile::open(path_);
}

UserDefault::~UserDefault() = default;

void UserDefault::ensureFile() {
    // A file that is gone was removed on purpose (a damaged one is replaced, never removed):
    // what the store remembers goes with it.
    if (!inMemory_ && file_->ensureExists()) known_.clear();
}

UserDefault::Load UserDefault::load(std::vector<Entry>& entries) {
    std::string reason;
    const Load state = file_->load(entries, reason);
    if (state == Load::Unreadable) {
        // Not damaged, only out of reach: it stays as it is until the player fixes it.
        keepInMemory(reason.c_str());
    } else if (state == Load::Missing) {
        known_.clear();
    } else {
        carryKnown(entries);
    }
    return state;
}

void UserDefault::carryKnown(std::vector<Entry>& entries) {
    const size_t inFile = entries.size();
    for (const Entry& entry : known_) {
        bool held = false;
        for (size_t i = 0; i < inFile && !held; ++i)
            held = entries[i].key == entry.key;
        if (!held) entries.push_back(entry);
    }
    known_ = entries;
}

void UserDefault::keepInMemory(const char* reason) {
    // The store goes on from what it knew; known_ is the whole store from now on.
    inMemory_ = true;
    log("UserDefault: cannot read %s (%s); settings are kept in memory for this run and the "
        "file is left as it is",
        path_.c_str(), reason);
}

bool UserDefault::readEntry(const std::string& key, std::string& text) {
    text.clear();
    if (!SettingsFile::isKey(key)) return false;
    if (!inMemory_) {
        std::vector<Entry> entries;
        if (load(entries) != Load::Unreadable) {
            // The first entry of the key counts, as the file's first element of that name.
            for (const Entry& entry : entries) {
                if (entry.key == key) {
                    text = entry.value;
                    return true;
                }
            }
            return false;
        }
    }
    for (const Entry& entry : known_) {
        if (entry.key == key) {
            text = entry.value;
            return true;
        }
    }
    return false;
}

int UserDefault::readInt(const std::string& key, int defaultValue) {
    std::string text;
    if (!readEntry(key, text) || text.empty()) return defaultValue;
    return parseInt(text);
}

std::string UserDefault::readString(const std::string& key, const std::string& defaultValue) {
    std::string text;
    if (!readEntry(key, text) || text.empty()) return defaultValue;
    return text;
}

void UserDefault::writeInt(const std::string& key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    writeString(key, text);
}

void UserDefault::writeString(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    if (!SettingsFile::isKey(key)) {
        log("UserDefault: refused the key \"%s\", which is not an XML name", key.c_str());
        return;
    }
    edit([&](Values& values) { values.writeString(key, value); });
}

const UserDefault::Values::Entry* UserDefault::Values::find(const std::string& key) const {
    for (const Entry& entry : entries_) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

int UserDefault::Values::readInt(const std::string& key, int defaultValue) const {
    const Entry* entry = find(key);
    return entry && !entry->value.empty() ? parseInt(entry->value) : defaultValue;
}

std::string UserDefault::Values::readString(const std::string& key,
                                            const std::string& defaultValue) const {
    const Entry* entry = find(key);
    return entry && !entry->value.empty() ? entry->value : defaultValue;
}

void UserDefault::Values::writeInt(const std::string& key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    writeString(key, text);
}

void UserDefault::Values::writeString(const std::string& key, const std::string& value) {
    if (!SettingsFile::isKey(key)) return;
    written_ = true;
    for (Entry& entry : entries_) {
        if (entry.key == key) {
            entry.value = value;
            return;
        }
    }
    entries_.push_back({key, value});
}

void UserDefault::edit(const std::function<void(Values&)>& change) {
    Values values;
    if (inMemory_) {
        values.entries_ = known_;
        change(values);
        if (values.written_) known_ = std::move(values.entries_);
        return;
    }

    std::unique_ptr<SettingsFile::EditLock> lock = file_->lockEdits();
    if (lock && lock->heldElsewhere() && !reportedLock_) {
        reportedLock_ = true;
        log("UserDefault: another game has kept %s locked for seconds; writing without waiting "
            "for it",
            path_.c_str());
    }
    Load state = load(values.entries_);
    if (state == Load::Unreadable) {
        // load() has switched the store to memory.
        lock.reset();
        edit(change);
        return;
    }
    // The store is written back in its own form, every entry as one text, rather than as the
    // file held it: stray text, markup inside an entry or a byte-order mark do not survive.
    change(values);
    if (!values.written_) return;
    // Dropping writes to a damaged file would lose the player's progress for good; keep the
    // damaged file for inspection and carry on with what the game knew.
    if (state == Load::Damaged) file_->setAside();
    // Remembered even when the save fails, so the next write that succeeds carries it.
    known_ = values.entries_;
    file_->save(values.entries_);
}

}  // namespace engine
