// A plain stand-in for libFuzzer's driver: replays inputs, then mutates them for a while.
//
// Linked into the fuzz targets by a build without libFuzzer (any compiler but clang with its
// fuzzing runtime), so they build and run with every build of the project. It takes libFuzzer's
// own command line, so a test runs either kind of target the same way:
//   TARGET [-max_total_time=S] [-runs=N] [-seed=N] [-close_fd_mask=1] FILE|FOLDER...
// Every file given, and every file in a folder given, is run once; then, for S seconds (none by
// default) or N runs, inputs are made from them by random edits, as blind as they are cheap:
// without coverage it finds only shallow faults, but it keeps the target's paths exercised.
// A finding ends the process (a sanitizer's report, a trap); an exit status of 0 means none.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

bool readFile(const std::string& path, Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

// The files a path names: itself, or those directly in the folder it is, in name order.
std::vector<std::string> filesOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return {};
    if (!S_ISDIR(info.st_mode)) return {path};
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (struct dirent* entry = ::readdir(dir)) {
            const std::string full = path + "/" + entry->d_name;
            if (entry->d_name[0] != '.' && ::stat(full.c_str(), &info) == 0 &&
                S_ISREG(info.st_mode)) {
                found.push_back(full);
            }
        }
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Markup and numbers that the targets' formats give meaning to, for the edits to drop in.
const char* const kTokens[] = {"<",
                               ">",
                               "</",
                               "/>",
                               "&amp;",
                               "&#x",
                               "<![CDATA[",
                               "]]>",
                               "<?",
                               "?>",
                               "<!--",
                               "-->",
                               "\"",
                               "'",
                               "IHDR",
                               "IDAT",
                               "IEND",
                               "PLTE",
                               "tRNS",
                               "\x1f\x8b\x08",
                               "\xff\xff\xff\xff",
                               "2147483647",
                               "-1",
                               "\xEF\xBF\xBD",
                               "\xF4\x90\x80\x80"};

Bytes mutated(const std::vector<Bytes>& inputs, std::mt19937& random) {
    auto below = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(random() % n); };
    Bytes bytes = inputs[below(inputs.size())];
    const int edits = 1 + static_cast<int>(below(4));
    for (int e = 0; e < edits; ++e) {
        switch (below(7)) {
            case 0:  // flip a bit
                if (!bytes.empty()) bytes[below(bytes.size())] ^= uint8_t(1u << below(8));
                break;
            case 1:  // any byte
                if (!bytes.empty()) bytes[below(bytes.size())] = uint8_t(random());
                break;
            case 2: {  // a range gone
                if (bytes.empty()) break;
                const size_t from = below(bytes.size());
                const size_t count = 1 + below(std::min<size_t>(bytes.size() - from, 64));
                bytes.erase(bytes.begin() + from, bytes.begin() + from + count);
                break;
            }
            case 3: {  // a range repeated
                if (bytes.empty()) break;
                const size_t from = below(bytes.size());
                const size_t count = 1 + below(std::min<size_t>(bytes.size() - from, 64));
                Bytes copy(bytes.begin() + from, bytes.begin() + from + count);
                bytes.insert(bytes.begin() + below(bytes.size() + 1), copy.begin(), copy.end());
                break;
            }
            case 4: {  // a token dropped in
                const char* token = kTokens[below(sizeof kTokens / sizeof kTokens[0])];
                bytes.insert(bytes.begin() + below(bytes.size() + 1), token,
                             token + std::strlen(token));
                break;
            }
            case 5: {  // the tail of another input
                const Bytes& other = inputs[below(inputs.size())];
                const size_t keep = below(bytes.size() + 1);
                const size_t from = below(other.size() + 1);
                bytes.resize(keep);
                bytes.insert(bytes.end(), other.begin() + from, other.end());
                break;
            }
            default:  // cut short
                bytes.resize(below(bytes.size() + 1));
                break;
        }
    }
    return bytes;
}

bool flagValue(const char* argument, const char* name, long& value) {
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') return false;
    value = std::strtol(argument + length + 1, nullptr, 10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long seconds = 0;
    long runs = -1;
    long seed = 1;
    long closeMask = 0;
    std::vector<Bytes> inputs;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] == '-') {
            if (!flagValue(argument, "-max_total_time", seconds) &&
                !flagValue(argument, "-runs", runs) && !flagValue(argument, "-seed", seed) &&
                !flagValue(argument, "-close_fd_mask", closeMask)) {
                // libFuzzer's other flags mean nothing here.
                std::fprintf(stderr, "%s: ignoring %s\n", argv[0], argument);
            }
            continue;
        }
        for (const std::string& file : filesOf(argument)) {
            Bytes bytes;
            if (readFile(file, bytes)) inputs.push_back(std::move(bytes));
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: no inputs (give files or folders of seeds)\n", argv[0]);
        return 2;
    }
    // As libFuzzer's -close_fd_mask=1: the target's own output goes nowhere.
    if (closeMask & 1) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 1);
    }

    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    for (const Bytes& input : inputs) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++done;
    }
    std::mt19937 random(static_cast<uint32_t>(seed));
    const auto deadline = start + std::chrono::seconds(seconds);
    for (long made = 0; runs < 0 ? std::chrono::steady_clock::now() < deadline : made < runs;
         ++made) {
        const Bytes input = mutated(inputs, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++done;
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "%s: %ld inputs (%zu given, %ld made) in %.1f s, no findings\n", argv[0],
                 done, inputs.size(), done - static_cast<long>(inputs.size()), elapsed);
    return 0;
}
