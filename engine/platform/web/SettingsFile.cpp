// The page's settings store: one item of the browser's local storage per entry
// (engine/platform/web/storage.js reads and writes them).
#include "engine/platform/SettingsFile.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

extern "C" {
// Every item under the prefix, packed as key, zero byte, value, zero byte, ...; the byte count
// goes to `length` and the buffer (which the caller frees) is returned. Null when the storage
// cannot be read, with why in `reason` (a buffer the caller frees).
char* tobirando_storage_load(const char* prefix, int* length, char** reason);
// Sets the items of the packed entries that differ from what is stored; removes none, so an
// item another tab of the page wrote since this edit read the storage stays. False when the
// storage refused (full, or forbidden to the page).
int tobirando_storage_save(const char* prefix, const char* packed, int length);
}

namespace engine {

namespace {

// The items of .../<folder>/<file> are named "<folder>.<key>".
std::string prefixOf(const std::string& path) {
    std::string folder = path.substr(0, path.rfind('/'));
    folder = folder.substr(folder.rfind('/') + 1);
    return (folder.empty() ? std::string("settings") : folder) + ".";
}

class LocalStorageFile final : public SettingsFile {
public:
    explicit LocalStorageFile(const std::string& path) : path_(path), prefix_(prefixOf(path)) {}

    bool ensureExists() override {
        // An empty store is no items at all.
        return false;
    }

    std::unique_ptr<EditLock> lockEdits() override {
        // An edit runs whole within one of the page's tasks, and a save touches only the items
        // it changes: there is nothing to lock.
        return nullptr;
    }

    Load load(std::vector<Entry>& entries, std::string& reason) override {
        entries.clear();
        int length = 0;
        char* why = nullptr;
        char* packed = tobirando_storage_load(prefix_.c_str(), &length, &why);
        if (!packed) {
            reason = why ? why : "the browser's storage cannot be read";
            std::free(why);
            return Load::Unreadable;
        }
        for (int at = 0; at < length;) {
            Entry entry;
            entry.key = packed + at;
            at += static_cast<int>(entry.key.size()) + 1;
            if (at > length) break;
            entry.value = packed + at;
            at += static_cast<int>(entry.value.size()) + 1;
            // Items under the prefix that are no key could never be written back; they are not
            // read, as the file's elements that are no key are not.
            if (isKey(entry.key)) entries.push_back(std::move(entry));
        }
        std::free(packed);
        return Load::Ok;
    }

    bool save(const std::vector<Entry>& entries) override {
        std::string packed;
        for (const Entry& entry : entries) {
            packed += entry.key;
            packed += '\0';
            // Text stops at a zero byte, in the file as here.
            packed.append(entry.value.c_str());
            packed += '\0';
        }
        if (tobirando_storage_save(prefix_.c_str(), packed.data(),
                                   static_cast<int>(packed.size()))) {
            return true;
        }
        if (!reportedUnwritable_) {
            reportedUnwritable_ = true;
            log("UserDefault: the browser's storage refused %s (full, or not allowed for this "
                "page); settings will not be kept",
                path_.c_str());
        }
        return false;
    }

    void setAside() override {
        // Items cannot be damaged the way a file can: there is nothing to keep aside.
    }

private:
    std::string path_;
    std::string prefix_;
    bool reportedUnwritable_ = false;
};

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::open(const std::string& path) {
    return std::make_unique<LocalStorageFile>(path);
}

void SettingsFile::removeStaleTemporaries(const std::string&) {
    // Writes go to the storage item by item; no temporary copies are ever made.
}

}  // namespace engine
