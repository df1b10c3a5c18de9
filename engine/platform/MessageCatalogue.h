// One compiled message catalogue (a gettext .mo file) read into memory.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// The page has no C library gettext, so it reads the same .mo files the desktop's gettext reads:
// each original text (with its context, "context\x04text", as msgfmt writes it) mapped to its
// translation. Plural translations keep only their first form: the game's texts have none.
class MessageCatalogue {
public:
    // Parses the bytes of a .mo file, of either byte order. False, leaving the catalogue empty,
    // when they are not one (too short, a wrong magic number, a table or text beyond the end).
    [[nodiscard]] bool parse(const std::string& bytes);

    // The translation of `key`, or nullptr when the catalogue has none (or an empty one). The
    // pointer lives as long as the catalogue is not parsed again.
    const char* find(const std::string& key) const;

    // Texts with a translation, the header entry (the empty original) included.
    std::size_t size() const { return texts_.size(); }

private:
    std::unordered_map<std::string, std::string> texts_;
};

}  // namespace engine
