// tobirando-levels prints the whole catalogue as tab-separated text in pack and level order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/CalendarDate.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/DailyPuzzle.h"

namespace {

// The tool's standard output and exit status for the given arguments.
std::string runTool(const std::string& arguments, int& status) {
    // The whole string goes to the shell through popen, so callers can append redirections such as
    // "2>&1" or use quoting and command substitution in the arguments.
    const std::string command =
        std::string(TOBIRANDO_BINARY_DIR) + "/tools/levels/tobirando-levels " + arguments;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // Without a pipe there is no child to wait for; -1 makes a caller's check for status 0
        // fail, and the output stays empty.
        status = -1;
        return output;
    }
    char buffer[4096];
    size_t n;
    // Reads until end of file before pclose, so the tool can write more than one buffer without
    // being cut off. Appending by count keeps any zero bytes.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    // This is a wait status, not an exit code. Comparing it with 0 is enough for success, but any
    // other exit code has to be taken out with WEXITSTATUS.
    status = pclose(pipe);
    return output;
}

// getline drops each newline, and a final newline adds no empty line, so this result cannot tell
// whether the output ended in one. Tests that care look at the raw output.
std::vector<std::string> linesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LevelsTool, PrintsAHeaderAndOneLinePerLevelInOrder) {
    int status = 0;
    const std::string output = runTool("", status);
    ASSERT_EQ(status, 0);

    std::vector<std::string> expected = {"pack\tlevel\tpar\twidth\theight\tlayout\tcode"};
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        // The expected rows come from the same catalogue tables that the game's code uses, so the
        // test checks the tool's order and formatting rather than the level data itself.
        for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
            const LevelEntry& level = pack.levelTable[i];
            std::ostringstream line;
            line << pack.displayName << '\t' << i + 1 << '\t' << level.par << '\t' << level.width
                 << '\t' << level.height << '\t' << level.layout << '\t'
                 << BoardCode::shown(BoardCode::of(level.width, level.height, level.layout));
            expected.push_back(line.str());
        }
    }
    const std::vector<std::string> lines = linesOf(output);
    // One header and 818 levels. Asserting the size first keeps the indexing below within bounds.
    ASSERT_EQ(lines.size(), 819u);
    EXPECT_EQ(lines, expected);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    // These two literal rows pin the first and last level independently of the tables; the prefix
    // stops before the code column.
    EXPECT_EQ(lines[1].rfind("Basic Pack\t1\t2\t4\t4\to..B......H...B.\t", 0), 0u);
    EXPECT_EQ(lines.back().rfind("Slash 5x5 Pack\t150\t9\t5\t5\t", 0), 0u);
    EXPECT_EQ(output.back(), '\n');
}

TEST(LevelsTool, PacksListsEveryPackWithItsLevelCountAndKeys) {
    int status = 0;
    const std::vector<std::string> lines = linesOf(runTool("--packs", status));
    ASSERT_EQ(status, 0);
    // The header line plus one line per pack. This has to hold before lines[1] and lines[7], the
    // first and seventh packs, are read.
    ASSERT_EQ(lines.size(), 1u + Catalogue::kPackCount);
    EXPECT_EQ(lines[0], "pack\tlevels\tchallengeRecordKey\trelaxRecordKey\tpageKey");
    EXPECT_EQ(lines[1], "Basic Pack\t150\trecBasicPack\trecBasicPackRelax\tlpBasicPack");
    EXPECT_EQ(lines[7], "Slash 5x5 Pack\t150\trecSlashPack\trecSlashPackRelax\tlpSlashPack");
}

// The day's puzzle as the game makes it: the same every time, its par within the weekday's
// pars, its code reading back as its layout.
TEST(LevelsTool, DailyPrintsThatDaysPuzzleAsOneLineOfTheSameColumns) {
    // A Monday, a Sunday and a leap day, so both ends of the week and the calendar's rarest date
    // are covered.
    for (const char* day : {"2027-01-04", "2027-01-10", "2028-02-29"}) {
        int status = 0;
        const std::vector<std::string> lines =
            linesOf(runTool(std::string("--daily ") + day, status));
        ASSERT_EQ(status, 0) << day;
        ASSERT_EQ(lines.size(), 2u) << day;
        EXPECT_EQ(lines[0], "pack\tlevel\tpar\twidth\theight\tlayout\tcode");
        std::vector<std::string> fields;
        std::istringstream row(lines[1]);
        // Splitting on tabs drops an empty last field, so the count of seven below also requires
        // that the code column is not empty.
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 7u) << lines[1];
        EXPECT_EQ(fields[0], "Daily");
        EXPECT_EQ(fields[1], day);
        CalendarDate date;
        ASSERT_TRUE(CalendarDate::parse(day, date));
        const int par = std::stoi(fields[2]);
        // The bounds are inclusive and depend on the date, so the printed date is parsed back and
        // the allowed pars are looked up for that very day.
        EXPECT_GE(par, DailyPuzzle::parsOf(date).lowest) << lines[1];
        EXPECT_LE(par, DailyPuzzle::parsOf(date).highest) << lines[1];
        const BoardCode::Reading reading = BoardCode::read(fields[6]);
        ASSERT_TRUE(reading.ok()) << lines[1];
        // The code alone must give back both the layout and the par printed beside it, which ties
        // three columns of the row together.
        EXPECT_EQ(reading.layout, fields[5]);
        EXPECT_EQ(reading.par, par);
        // A second run is a new process, so an equal result cannot come from state kept in memory
        // by the first.
        EXPECT_EQ(linesOf(runTool(std::string("--daily ") + day, status)), lines);
    }
}

TEST(LevelsTool, AnswersHelpAndVersion) {
    // The last case shows that --help wins even after an option that would otherwise print a
    // listing.
    for (const char* option : {"--help", "-h", "--packs --help"}) {
        int status = -1;
        const std::string output = runTool(std::string(option) + " 2>&1", status);
        EXPECT_EQ(status, 0) << option;
        EXPECT_EQ(output.rfind("Usage: tobirando-levels [--packs | --daily YYYY-MM-DD]\n", 0), 0u)
            << output;
        for (const char* part :
             {"--packs", "--daily", "--version", "5x5-4 Pack", "tobirando-solve", "code"})
            EXPECT_NE(output.find(part), std::string::npos) << option << " lacks " << part;
        // At most 79 characters, so a line also fits an 80-column terminal that wraps at its last
        // column.
        for (const std::string& line : linesOf(output))
            EXPECT_LT(line.size(), 80u) << "too wide for a terminal: " << line;
    }
    int status = -1;
    EXPECT_EQ(runTool("--version 2>&1", status),
              std::string("tobirando-levels ") + TOBIRANDO_VERSION + "\n");
    EXPECT_EQ(status, 0);
}

TEST(LevelsTool, RefusesUnknownOptionsAndExtraArgumentsInOneLineWithStatusTwo) {
    struct Case {
        const char* arguments;
        const char* said;
    };
    // Each text is a prefix of the expected message. 2027 is not a leap year, so 2027-02-29 has
    // the right form but is refused with the same words as "tomorrow". The last two arguments are
    // command substitutions that the shell expands before the tool starts.
    const Case cases[] = {
        {"--bogus", "tobirando-levels: unknown option '--bogus'"},
        {"-p", "tobirando-levels: unknown option '-p'"},
        {"--packs extra", "tobirando-levels: unexpected argument 'extra'"},
        {"--daily", "tobirando-levels: --daily needs a date"},
        {"--daily 2027-02-29", "tobirando-levels: not a date of the form YYYY-MM-DD"},
        {"--daily tomorrow", "tobirando-levels: not a date of the form YYYY-MM-DD"},
        {"--daily 2027-01-04 --packs", "tobirando-levels: --packs and --daily cannot be combined"},
        // What the caller typed is echoed as one readable line: no escape sequence reaches the
        // terminal, and a long argument is cut.
        {"\"$(printf 'x\\033[2J\\t')\"", "tobirando-levels: unexpected argument 'x\\x1b[2J\\t'"},
        {"\"$(head -c 100000 /dev/zero | tr '\\0' a)\"",
         "tobirando-levels: unexpected argument "
         "'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' (100000 bytes)"},
    };
    for (const Case& c : cases) {
        int status = -1;
        // Standard error only: the listing must not have begun.
        const std::string said = runTool(std::string(c.arguments) + " 2>&1 >/dev/null", status);
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.arguments;
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        // The first newline must also be the last character, which means exactly one line. Empty
        // output would pass this check by itself, because npos equals 0 - 1, but it fails the
        // prefix check above.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        // Runs the same arguments again with the streams swapped, to prove that nothing reached
        // standard output.
        const std::string output = runTool(std::string(c.arguments) + " 2>/dev/null", status);
        EXPECT_EQ(output, "") << c.arguments;
    }
}

// A listing cut short must say why, not only end with status 1.
TEST(LevelsTool, SaysWhyWhenItsOutputCannotBeWritten) {
    for (const char* arguments : {"", "--packs", "--help"}) {
        int status = -1;
        // Writes to /dev/full fail with "no space left on device", which gives a repeatable output
        // error without filling a disk.
        const std::string said = runTool(std::string(arguments) + " 2>&1 >/dev/full", status);
        // Status 1 marks a failure while running, as opposed to status 2 for wrong arguments.
        EXPECT_EQ(WEXITSTATUS(status), 1) << arguments;
        EXPECT_EQ(said,
                  "tobirando-levels: cannot write to standard output: No space left on device\n")
            << arguments;
    }
}

}  // namespace
