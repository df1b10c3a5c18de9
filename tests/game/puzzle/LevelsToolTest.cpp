// tobirando-levels prints the whole catalogue as tab-separated text in pack and level order.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/Catalogue.h"

namespace {

// The tool's standard output; fails the test when it does not end with status 0.
std::string runTool(const std::string& arguments) {
    const std::string command =
        std::string(TOBIRANDO_BINARY_DIR) + "/tools/levels/tobirando-levels" + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) return "";
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    return output;
}

TEST(LevelsTool, PrintsAHeaderAndOneLinePerLevelInOrder) {
    const std::string output = runTool("");
    ASSERT_FALSE(output.empty());

    std::vector<std::string> expected = {"pack\tlevel\tpar\twidth\theight\tlayout"};
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
            const LevelEntry& level = pack.levelTable[i];
            std::ostringstream line;
            line << pack.displayName << '\t' << i + 1 << '\t' << level.par << '\t' << level.width
                 << '\t' << level.height << '\t' << level.layout;
            expected.push_back(line.str());
        }
    }
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 819u);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[1], "Basic Pack\t1\t2\t4\t4\to..B......H...B.");
    EXPECT_EQ(lines.back().rfind("Slash 5x5 Pack\t150\t9\t5\t5\t", 0), 0u);
    EXPECT_EQ(output.back(), '\n');
}

TEST(LevelsTool, PrintsEveryPackWithItsSizeAndRecordKeys) {
    std::string expected = "pack\tlevels\tchallenge_key\trelax_key\n";
    int levels = 0;
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        const int count = Catalogue::levelCount(pack.levelTable);
        levels += count;
        expected += std::string(pack.displayName) + '\t' + std::to_string(count) + '\t' +
                    pack.challengeRecordKey + '\t' + pack.relaxRecordKey + '\n';
    }
    EXPECT_EQ(levels, 818);
    const std::string output = runTool(" --packs");
    EXPECT_EQ(output, expected);
    EXPECT_NE(output.find("\nBasic Pack\t"), std::string::npos);
}

TEST(LevelsTool, RejectsArguments) {
    const std::string command =
        std::string(TOBIRANDO_BINARY_DIR) + "/tools/levels/tobirando-levels --bogus 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    EXPECT_EQ(fread(buffer, 1, sizeof buffer, pipe), 0u);
    EXPECT_NE(pclose(pipe), 0);
}

}  // namespace
