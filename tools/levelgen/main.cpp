// tobirando-levelgen: writes the level tables of the catalogue as C++ source.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/levelgen/LevelGenerator.h"

namespace {

// Changing the seed reshuffles only the choice among equally good levels.
constexpr uint64_t kSeed = 20141017;

void usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--check] [--verbose] OUTPUT\n"
                 "Generates the catalogue's level tables into OUTPUT (C++ source).\n"
                 "--check compares with OUTPUT instead and fails when they differ.\n"
                 "--verbose lists the figures of every level.\n",
                 self);
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    bool verbose = false;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (!arg.empty() && arg[0] != '-' && output.empty()) {
            // Only the first plain argument becomes the output path. A second one, an empty one or
            // an unknown option falls through to the usage text and status 2.
            output = arg;
        } else {
            usage(argv[0]);
            return 2;
        }
    }
    if (output.empty()) {
        usage(argv[0]);
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    LevelGenerator generator(kSeed);
    std::string error;
    // A failed run returns before the output file is opened, so an earlier table stays as it was.
    if (!generator.run(error)) {
        std::fprintf(stderr, "tobirando-levelgen: %s\n", error.c_str());
        return 1;
    }
    const std::string text = generator.source();
    // The clock is read after source(), so the time covers choosing the levels and writing the
    // text, but not the report.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The report goes to standard error in both modes, and its timing never enters the generated
    // text, which must be repeatable for --check.
    std::cerr << generator.report(verbose) << "generation took " << seconds << " s\n";

    if (check) {
        std::ifstream in(output, std::ios::binary);
        std::ostringstream existing;
        existing << in.rdbuf();
        // A file that could not be opened leaves the stream failed and counts as different. Both
        // sides are compared byte for byte, so changed line endings count too.
        if (!in || existing.str() != text) {
            std::fprintf(stderr, "tobirando-levelgen: %s differs from a fresh generation\n",
                         output.c_str());
            return 1;
        }
        return 0;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also sees errors that appear only then, such
    // as a full disc.
    out.close();
    if (!out) {
        std::fprintf(stderr, "tobirando-levelgen: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
