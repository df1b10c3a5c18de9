// What every platform's settings store agrees on: which texts are keys.
#include "engine/platform/SettingsFile.h"

namespace engine {

namespace {

bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

bool SettingsFile::isKey(const std::string& key) {
    if (key.empty() || !isNameStart(static_cast<unsigned char>(key[0]))) return false;
    for (unsigned char c : key) {
        if (!isNameChar(c)) return false;
    }
    return true;
}

}  // namespace engine
