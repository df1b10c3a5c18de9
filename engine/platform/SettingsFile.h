// Where the settings store keeps its entries: one XML file on the desktop, the browser's local
// storage in a page.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The persistence under UserDefault (engine/storage), which keeps the store's rules: what a key
// may be, what a missing or damaged store means, and when to keep values in memory instead.
// Every save reaches the store before it returns. Main thread only.
//
// On the desktop (engine/platform/desktop/SettingsFile.cpp) the store is the file at the path:
// an XML declaration, a root element "userDefaultRoot" and one element per key holding its
// value as text, one per line, indented by four spaces, lines ending in CR LF. It is written
// beside the old one, flushed and renamed over it, so a crash leaves either the old file or the
// new one; a damaged file is kept aside under a time-stamped name.
//
// In a page (engine/platform/web/SettingsFile.cpp) each entry is one item of the browser's local
// storage, named after the folder the path names and the key ("tobirando.nHint" for
// .../tobirando/UserDefault.xml), holding the same value text as the file would. Items are
// written as they change, each at once, so a reload or a closed tab loses nothing written
// before it.
class SettingsFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    enum class Load { Ok, Missing, Damaged, Unreadable };

    // How many set-aside damaged copies of a file are kept; older ones are removed.
    static constexpr int kKeptSetAside = 5;

    // The store at `path`.
    static std::unique_ptr<SettingsFile> open(const std::string& path);

    // Removes the store's own temporary copies left by a run killed in the middle of a write:
    // hidden files of a name no person would choose, beside the path. Only those older than a
    // minute: another game running at the same moment may be writing one.
    static void removeStaleTemporaries(const std::string& path);

    // Keys are XML names, so the desktop's file can hold them (the game's are plain words).
    static bool isKey(const std::string& key);

    virtual ~SettingsFile() = default;

    // Makes an empty store when there is plainly none.
    virtual void ensureExists() = 0;

    // Every entry, in the store's order. Missing and Damaged give none; Unreadable (a store
    // that exists but cannot be read, say for lack of permission) gives none and says why in
    // `reason`: it is not damaged, only out of reach, and stays as it is.
    virtual Load load(std::vector<Entry>& entries, std::string& reason) = 0;

    // The entries become the whole store. False when it cannot be written (said once).
    virtual bool save(const std::vector<Entry>& entries) = 0;

    // Moves a damaged store aside, so nothing is thrown away and an empty one can start.
    virtual void setAside() = 0;
};

}  // namespace engine
