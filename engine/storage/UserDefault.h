// The persistent key-value store for settings and progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SettingsFile.h"

namespace engine {

// Every read parses the file and every write rewrites it whole before returning, so values
// survive a crash or a forced exit without an explicit save. A write replaces the file
// atomically, so a crash leaves either the old file or the new one. Main thread only.
//
// The store also remembers every entry it has read or written, and a key the file no longer
// holds is read and written back from that memory, as another game's write would leave it: a
// file emptied or damaged under a running game (a full disk, a sync tool, a stray editor)
// loses nothing the game knew at its next write. The damaged file itself is kept aside. Only a
// file that is gone altogether is a fresh start, as the player who removes it means it to be.
//
// Several games may use the file at once (a second click on the menu entry starts a second
// one). Every write reads, changes and rewrites the file under an advisory lock on a hidden file
// beside it, so no write is lost between two others; edit() lets a caller compute values from
// what the file holds at that moment, under the same lock.
//
// A settings file that is a symbolic link (dotfile managers and sync tools make them) is
// written through: the new file replaces the link's target, beside the target, and the link
// stays. A link that names no file yet gets its target made; a loop of links cannot be read or
// written, and the store then keeps to memory as for an unreadable file.
//
// The exception is a store with no file it may use: one without a path (no per-user folder) or
// one whose file exists but cannot be read (say, for lack of permission). That store starts from
// the defaults, keeps its values in memory for the run and never touches the file, which is the
// player's and not damaged.
//
// The file: an XML declaration, a root element "userDefaultRoot" and one element per key holding
// its value as text, one per line, indented by four spaces, lines ending in CR LF. Any
// well-formed file is read (the first element is the root whatever its name), but a write puts
// it back in this form: comments, attributes and markup inside entries do not survive it. In a
// page the same keys and values are items of the browser's local storage (SettingsFile).
class UserDefault {
public:
    // How many set-aside damaged copies of the file are kept; older ones are removed.
    static constexpr int kKeptSetAside = SettingsFile::kKeptSetAside;

    // The process-wide store on "UserDefault.xml" in the writable folder, created on first use.
    // Every call makes sure the file exists. Without a writable folder it says so once and keeps
    // the settings in memory.
    static UserDefault* instance();

    // Closes the process-wide store; the next instance() opens "UserDefault.xml" in the writable
    // folder as it is then (see FileUtils::setWritablePath). Pointers that instance() returned
    // before are dangling afterwards, so only tests call it, between cases.
    static void resetInstance();

    // Removes the store's own temporary copies of the file left by a run killed in the middle of
    // a write: hidden files of a name no person would choose. Only those older than a minute:
    // another game running at the same moment may be writing one. instance() does this once per
    // run.
    static void removeStaleTemporaries(const std::string& path);

    // A store on any file, or in memory when `path` is empty; the game uses instance().
    explicit UserDefault(std::string path);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // The file behind the store; empty for a store that has never had one.
    const std::string& path() const { return path_; }

    // The stored integer, read as a C decimal (leading blanks, sign, digits up to the first
    // non-digit; no digits gives 0); the default when the key is missing or its element empty.
    int readInt(const std::string& key, int defaultValue);

    // The stored text, or the default when the key is missing or its element empty. An entry's
    // text is all the text inside it, at any depth; comments, processing instructions and the
    // names of elements someone put there add nothing.
    std::string readString(const std::string& key, const std::string& defaultValue = "");

    void writeInt(const std::string& key, int value);

    // Stores the text under the key, as the entry's only content, and rewrites the file before
    // returning. Keys must be XML names (the game's are plain words); any other key is refused,
    // since it would make the file unreadable.
    void writeString(const std::string& key, const std::string& value);

    // The values one edit() works on: the file's entries as the edit read them, in file order.
    class Values {
    public:
        // As the store's own readers and writers, on these values.
        int readInt(const std::string& key, int defaultValue) const;
        std::string readString(const std::string& key, const std::string& defaultValue = "") const;
        void writeInt(const std::string& key, int value);
        void writeString(const std::string& key, const std::string& value);

    private:
        friend class UserDefault;
        using Entry = SettingsFile::Entry;
        // The first entry of the key; null when there is none.
        const Entry* find(const std::string& key) const;

        std::vector<Entry> entries_;
        bool written_ = false;
    };

    // Reads the file, lets `change` read and write its values, and rewrites the file when it
    // wrote any, with no other game's write in between: for values that depend on what is
    // stored now, such as a grant once a day or a record merged with another game's.
    void edit(const std::function<void(Values&)>& change);

private:
    using Load = SettingsFile::Load;
    using Entry = SettingsFile::Entry;

    // Creates the file with an empty root when there is none.
    void ensureFile();
    // An existing file that cannot be read switches the store to memory (see above). The
    // entries come back with what the store remembers added for the keys the file lacks.
    Load load(std::vector<Entry>& entries);
    // Adds what the store remembers to `entries` where they lack a key, and remembers them.
    void carryKnown(std::vector<Entry>& entries);
    // The entry's text; false when the key has no entry or the store no readable file.
    bool readEntry(const std::string& key, std::string& text);
    // From now on the store lives in memory, starting empty; says why once.
    void keepInMemory(const char* reason);

    std::string path_;
    std::unique_ptr<SettingsFile> file_;  // none for a store that has never had a path
    bool reportedLock_ = false;
    bool inMemory_ = false;
    // Every entry the store has read or written, as last seen; the whole store when it is kept
    // in memory.
    std::vector<Entry> known_;
};

}  // namespace engine
