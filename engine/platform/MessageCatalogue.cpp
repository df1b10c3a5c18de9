// One compiled message catalogue (a gettext .mo file) read into memory.
#include "engine/platform/MessageCatalogue.h"

#include <cstdint>

namespace engine {

namespace {

// Checks the header, then walks two parallel tables of length and offset pairs, original i beside
// translation i, to fill the map find() searches. Numbers after the magic are read in the byte
// order it reveals.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

std::uint32_t word(const std::string& bytes, std::size_t at, bool swapped) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
        // Bytes 01 02 03 04 give 0x04030201, or 0x01020304 when swapped, whatever the host's own
        // byte order.
        value |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return value;
}

}  // namespace

bool MessageCatalogue::parse(const std::string& bytes) {
    texts_.clear();
    if (bytes.size() < 28) return false;
    const std::uint32_t magic = word(bytes, 0, false);
    if (magic != kMagic && magic != kSwappedMagic) return false;
    const bool swapped = magic == kSwappedMagic;
    // Held in 64 bits so the sums below cannot wrap before they are compared with the size: 3
    // entries of 8 bytes at offset 28 need 52 bytes.
    const std::uint64_t count = word(bytes, 8, swapped);
    const std::uint64_t originals = word(bytes, 12, swapped);
    const std::uint64_t translations = word(bytes, 16, swapped);
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
        return false;
    }
    // A text as a table entry describes it: its length and offset, within the file.
    auto text = [&](std::uint64_t entry, std::string& out) {
        const std::uint64_t length = word(bytes, entry, swapped);
        const std::uint64_t offset = word(bytes, entry + 4, swapped);
        if (offset + length > bytes.size()) return false;
        out.assign(bytes, offset, length);
        return true;
    };
    // Filled apart from texts_, so a bad entry halfway leaves the catalogue empty, not half
    // loaded.
    std::unordered_map<std::string, std::string> texts;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string original;
        std::string translation;
        if (!text(originals + i * 8, original) || !text(translations + i * 8, translation)) {
            return false;
        }
        // A plural entry is "singular\0plural"; it is looked up by the singular.
        original = original.substr(0, original.find('\0'));
        translation = translation.substr(0, translation.find('\0'));
        // An untranslated text is left out, so find() gives nullptr for it; of two equal originals
        // the first stays.
        if (!translation.empty()) texts.emplace(std::move(original), std::move(translation));
    }
    texts_ = std::move(texts);
    return true;
}

const char* MessageCatalogue::find(const std::string& key) const {
    auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : found->second.c_str();
}

}  // namespace engine
