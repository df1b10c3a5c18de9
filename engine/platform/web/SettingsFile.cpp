// The page's settings store: one item of the browser's local storage per entry
// (engine/platform/web/storage.js reads and writes them).
#include "engine/platform/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

extern "C" {
// Every item under the prefix, packed as key, value, key, value, ..., each a 4-byte length
// (least significant byte first) and that many bytes of WTF-8, so any text an item holds, a
// zero character or a lone surrogate included, comes back whole; the byte count goes to `length`
// and the buffer (which the caller frees) is returned. Null when the storage cannot be read,
// with why in `reason` (a buffer the caller frees).
char* tobirando_storage_load(const char* prefix, int* length, char** reason);
// Sets the items of the packed entries (packed as above) that differ from what is stored;
// removes none, so an item another tab of the page wrote since this edit read the storage stays.
// Returns how many items the browser refused, each said on the console on its own (the storage
// full); -1 when the storage cannot be used at all.
int tobirando_storage_save(const char* prefix, const char* packed, int length);
}

namespace engine {

namespace {

// One text of a packed list at `at`, which moves past it; false when the list ends inside it.
bool take(const char* packed, int length, int& at, std::string& text) {
    if (length - at < 4) return false;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(packed + at);
    const uint32_t size = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    if (size > static_cast<uint32_t>(length - at - 4)) return false;
    text.assign(packed + at + 4, size);
    at += 4 + static_cast<int>(size);
    return true;
}

void put(std::string& packed, const std::string& text) {
    const uint32_t size = static_cast<uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        packed += static_cast<char>((size >> shift) & 0xFF);
    packed += text;
}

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
        for (int at = 0; at + 8 <= length;) {
            Entry entry;
            if (!take(packed, length, at, entry.key) || !take(packed, length, at, entry.value)) {
                break;
            }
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
            put(packed, entry.key);
            put(packed, entry.value);
        }
        const int refused =
            tobirando_storage_save(prefix_.c_str(), packed.data(), static_cast<int>(packed.size()));
        // Items refused one by one have been named on the console already.
        if (refused >= 0) return refused == 0;
        if (!reportedUnwritable_) {
            reportedUnwritable_ = true;
            log("UserDefault: the browser's storage refused %s (not allowed for this page); "
                "settings will not be kept",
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
