// libFuzzer entry point: arbitrary bytes as the settings file, then reads and writes of the store.
#include <fcntl.h>
#include <stdlib.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/storage/UserDefault.h"
#include "tools/tempfolder/TempFolder.h"

namespace {

// One folder per fuzzing process, on a memory file system when there is one: the store syncs
// every write, which on a disk would be most of the time spent.
const std::string& scratchFolder() {
    static const TempFolder folder("settings-fuzz",
                                   access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    if (folder.path().empty()) __builtin_trap();
    return folder.path();
}

void put(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) __builtin_trap();
    std::fclose(file);
}

std::string slurp(const std::string& path) {
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + "/UserDefault.xml";
    put(path, data, size);
    engine::UserDefault store(path);

    // Whatever the file holds, reads give a value and never crash. The sum only keeps the reads
    // from being optimised away; it wraps, since a stored number may well be INT_MAX.
    volatile unsigned sink = static_cast<unsigned>(store.readInt("nHint", 10));
    sink = sink + static_cast<unsigned>(store.readString("ballFileName", "ball_yellow.png").size());
    sink = sink + static_cast<unsigned>(store.readString("record2").size());

    // The game's own kinds of value, an existing key rewritten and a new one added.
    struct Write {
        const char* key;
        const char* value;
    };
    const Write writes[] = {
        {"nHint", "11"},
        {"record2", "=-=0123--"},
        {"ballFileName", "ball_red.png"},
        {"lastDay", "2015/1/5 <&>"},
    };
    for (const Write& w : writes)
        store.writeString(w.key, w.value);

    // Afterwards the file parses, has a root, and holds exactly what was written.
    std::string text = slurp(path);
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc.FirstChildElement()) {
        std::fprintf(stderr, "the store left a file that does not parse:\n%s\n", text.c_str());
        __builtin_trap();
    }
    for (const Write& w : writes) {
        if (store.readString(w.key, "<missing>") != w.value) {
            std::fprintf(stderr, "%s does not read back as written:\n%s\n", w.key, text.c_str());
            __builtin_trap();
        }
    }
    return 0;
}
