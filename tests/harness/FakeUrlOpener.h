// A stand-in for the desktop's URL opener, first on PATH, that records the arguments it gets.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tools/tempfolder/TempFolder.h"

namespace harness {

// While it lives, PATH starts with a private folder holding an "xdg-open" script. The script
// waits until release() is called (so a test can see that the caller did not wait for it), then
// prints to both output streams (which the game must not show), writes its argument count and
// arguments, each ended by a zero byte, to a file and exits with the chosen status.
class FakeUrlOpener {
public:
    // The script gives up waiting after this long and records "gave up" instead.
    static constexpr int kPatienceTenths = 200;

    explicit FakeUrlOpener(int exitStatus = 0, bool installed = true) {
        bin_ = folder_ / "bin";
        std::filesystem::create_directories(bin_);
        if (installed) writeScript(exitStatus);
        const char* path = std::getenv("PATH");
        hadPath_ = path != nullptr;
        savedPath_ = path ? path : "";
        const std::string newPath = bin_.string() + (hadPath_ ? ":" + savedPath_ : "");
        ::setenv("PATH", newPath.c_str(), 1);
    }
    ~FakeUrlOpener() {
        if (hadPath_) {
            ::setenv("PATH", savedPath_.c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
        release();
    }
    FakeUrlOpener(const FakeUrlOpener&) = delete;
    FakeUrlOpener& operator=(const FakeUrlOpener&) = delete;

    // Only this folder on PATH: the real opener of the machine is out of reach.
    void hideOtherPrograms() { ::setenv("PATH", bin_.string().c_str(), 1); }

    // Lets a waiting script go on.
    void release() { std::ofstream(folder_ / "go").put('\n'); }

    // Waits (up to ten seconds) for the script's record and returns the arguments it got, the
    // script's name not included; "gave up" alone when it was never released. Empty when the
    // script never ran.
    std::vector<std::string> arguments() const {
        const std::filesystem::path record = folder_ / "arguments";
        for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos;
             start = end + 1) {
            fields.push_back(bytes.substr(start, end - start));
        }
        if (fields.empty()) return {};
        // The first field is the count the script saw; a mismatch means a damaged record.
        if (fields[0] != std::to_string(fields.size() - 1)) return {"bad record"};
        return std::vector<std::string>(fields.begin() + 1, fields.end());
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    void writeScript(int exitStatus) {
        const std::filesystem::path script = bin_ / "xdg-open";
        const std::string dir = folder_.string();
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "i=0\n"
            << "while [ ! -e '" << dir << "/go' ]; do\n"
            << "  i=$((i + 1))\n"
            << "  if [ $i -gt " << kPatienceTenths << " ]; then\n"
            << "    printf '1\\0gave up\\0' > '" << dir << "/partial'\n"
            << "    /bin/mv '" << dir << "/partial' '" << dir << "/arguments'\n"
            << "    exit 1\n"
            << "  fi\n"
            << "  /bin/sleep 0.1\n"
            << "done\n"
            // Printed before the record is written, so the record's arrival means it is done.
            << "echo 'xdg-open: no method available for opening' >&2\n"
            << "echo 'opening in the browser'\n"
            << "printf '%s\\0' \"$#\" \"$@\" > '" << dir << "/partial'\n"
            << "/bin/mv '" << dir << "/partial' '" << dir << "/arguments'\n"
            << "exit " << exitStatus << "\n";
        out.close();
        ::chmod(script.c_str(), 0755);
    }

    TempFolder scratch_{"opener"};
    std::filesystem::path folder_ = scratch_.path();
    std::filesystem::path bin_;
    std::string savedPath_;
    bool hadPath_ = false;
};

}  // namespace harness
