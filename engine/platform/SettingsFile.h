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
// new one; a damaged file is kept aside under a time-stamped name. A path that is a symbolic link
// is written through to the link's target, beside the target, and the link stays; a loop of
// links cannot be read (Unreadable). Edits of several games on one file are kept apart by an
// advisory lock on a hidden file beside the target (lockEdits).
//
// In a page (engine/platform/web/SettingsFile.cpp) each entry is one item of the browser's local
// storage, named after the folder the path names and the key ("tobirando.nHint" for
// .../tobirando/UserDefault.xml), holding the same value text as the file would. Items are
// written as they change, each at once, so a reload or a closed tab loses nothing written
// before it; a save sets only the items that changed and removes none, so what another tab of
// the page wrote meanwhile stays. The browser runs each edit whole between two of its tasks, so
// there is no lock to take.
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
    // hidden files of a name no person would choose, beside the path (and beside the target
    // when the path is a symbolic link). Only those older than a minute: another game running
    // at the same moment may be writing one.
    static void removeStaleTemporaries(const std::string& path);

    // Keys are XML names in well-formed UTF-8, so the desktop's file can hold them (the game's
    // are plain words).
    static bool isKey(const std::string& key);

    // The text as XML may hold it: every byte that is no part of well-formed UTF-8, and every
    // character XML 1.0 forbids (control characters other than tab, line feed and carriage
    // return; U+FFFE and U+FFFF), becomes U+FFFD. A value is read and written through this, so
    // a file another program wrote badly reads as text, and every file the store writes is
    // well-formed for any reader.
    static std::string wellFormed(const std::string& text);

    // Held while it lives: no other game's edit of the same store runs meanwhile.
    class EditLock {
    public:
        virtual ~EditLock() = default;
        // Another game kept the store locked for seconds, longer than any write takes (stopped
        // or hung); the edit then goes ahead without the lock rather than freeze the game.
        virtual bool heldElsewhere() const = 0;
    };

    virtual ~SettingsFile() = default;

    // Keeps other games' edits of the store out until the lock goes: an edit loads, changes and
    // saves under it. Null when the store needs none (a page) or none can be made (a folder the
    // game may not write, where the save then fails and says so).
    virtual std::unique_ptr<EditLock> lockEdits() = 0;

    // Makes an empty store when there is plainly none; true when it did (there was none).
    virtual bool ensureExists() = 0;

    // Every entry, in the store's order. Missing and Damaged give none; Unreadable (a store
    // that exists but cannot be read, say for lack of permission, or a loop of links) gives none
    // and says why in `reason`: it is not damaged, only out of reach, and stays as it is. An
    // entry's text is all the text inside it, at any depth; comments, processing instructions
    // and the names of elements inside it add nothing.
    virtual Load load(std::vector<Entry>& entries, std::string& reason) = 0;

    // The entries become the whole store. False when it cannot be written (said once).
    virtual bool save(const std::vector<Entry>& entries) = 0;

    // Moves a damaged store aside, so nothing is thrown away and an empty one can start.
    virtual void setAside() = 0;
};

}  // namespace engine
