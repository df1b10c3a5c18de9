// The persistent key-value store for settings and progress, one small XML file.
#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace engine {

// Keeps nothing in memory: every read parses the file and every write rewrites it whole before
// returning, so values survive a crash or a forced exit without an explicit save. A write
// replaces the file atomically, so a crash leaves either the old file or the new one. Main thread
// only.
//
// The file: an XML declaration, a root element "userDefaultRoot" and one element per key holding
// its value as text, one per line, indented by four spaces, lines ending in CR LF.
class UserDefault {
public:
    // The process-wide store on "UserDefault.xml" in the writable folder, created on first use.
    // Every call makes sure the file exists.
    static UserDefault* instance();

    // Closes the process-wide store; the next instance() opens "UserDefault.xml" in the writable
    // folder as it is then (see FileUtils::setWritablePath). Pointers that instance() returned
    // before are dangling afterwards, so only tests call it, between cases.
    static void resetInstance();

    // Removes temporary copies of the file left by a run killed in the middle of a write. Only
    // those older than a minute: another game running at the same moment may be writing one.
    // instance() does this once per run.
    static void removeStaleTemporaries(const std::string& path);

    // A store on any file; the game uses instance().
    explicit UserDefault(std::string path);

    // The file behind the store.
    const std::string& path() const { return path_; }

    // The stored integer, read as a C decimal (leading blanks, sign, digits up to the first
    // non-digit; no digits gives 0); the default when the key is missing or its element empty.
    int readInt(const std::string& key, int defaultValue);

    // The stored text, or the default when the key is missing or its element empty.
    std::string readString(const std::string& key, const std::string& defaultValue = "");

    void writeInt(const std::string& key, int value);

    // Stores the text under the key and rewrites the file before returning. Keys must be XML
    // names (the game's are plain words); any other key is refused, since it would make the
    // file unreadable.
    void writeString(const std::string& key, const std::string& value);

private:
    enum class Load { Ok, Missing, Damaged };

    // Creates the file with an empty root when there is none.
    void ensureFile();
    Load load(tinyxml2::XMLDocument& doc) const;
    // Moves an unreadable file aside, under a name with a time stamp, so nothing is thrown away.
    void setAside();
    bool save(const tinyxml2::XMLDocument& doc);

    std::string path_;
    bool reportedUnwritable_ = false;
};

}  // namespace engine
