// Strict layout checking and the tobirando-solve command built on it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/LayoutCheck.h"

namespace {

TEST(LayoutCheck, AcceptsWellFormedLayoutsAndNamesWhatIsWrongWithOthers) {
    struct Case {
        int width, height;
        const char* layout;
        const char* problem;  // a part of the message, or "" for no problem
    };
    const Case cases[] = {
        {4, 4, "o..B......H...B.", ""},
        {5, 5, "W...W.......B.B...o.W..BW", ""},  // no 'H': a piece lies on the hole
        {4, 4, "o..B......B...B.", ""},           // a block on the hole, in row 3, column 3
        {4, 4, "...B......o...B.", ""},           // the ball on the hole
        {5, 4, "...../o.....HB.B....", ""},
        {3, 4, "o..B......H.", "width must be 4 or 5"},
        {4, 6, "o..B......H...B.........", "height must be 4 or 5"},
        {4, 4, "o..B......H...B", "has 15 characters"},
        {4, 4, "o..B......H...B..", "has 17 characters"},
        {4, 4, "o..B......H...Bx", "character 16 is 'x'"},
        {4, 4, "o..b......H...B.", "character 4 is 'b'"},
        {4, 4, "...B......H...B.", "exactly one ball"},
        {4, 4, "o..B......H...Bo", "exactly one ball"},
        {4, 4, "o..B..H...H...B.", "holds 2 holes 'H'; exactly one"},
        // Without an 'H' nothing shows where the hole is, unless a piece lies on its usual cell.
        {4, 4, "o..B..........B.", "no hole 'H'"},
        {4, 4, "o..B......W...B.", "no hole 'H'"},
        {5, 5, "o...B.......W............", "no hole 'H'"},
    };
    for (const Case& c : cases) {
        const std::string problem = layoutProblem(c.width, c.height, c.layout);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.layout;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.layout << ": " << problem;
        }
    }
}

// tobirando-levels prints the catalogue for tobirando-solve to read again, covered holes and all.
TEST(LayoutCheck, AcceptsEveryLevelOfTheCatalogue) {
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
            const LevelEntry& level = pack.levelTable[i];
            EXPECT_EQ(layoutProblem(level.width, level.height, level.layout), "")
                << pack.displayName << " level " << i + 1;
        }
    }
}

struct ToolRun {
    std::string output;
    std::string errors;
    int status = -1;
};

ToolRun runSolve(const std::string& arguments) {
    // One file per test process: ctest runs these tests side by side, and a shared file was
    // emptied by one run while another read it.
    const std::string errorFile =
        testing::TempDir() + "tobirando-solve-errors-" + std::to_string(getpid());
    const std::string command = std::string(TOBIRANDO_BINARY_DIR) +
                                "/tools/solve/tobirando-solve " + arguments + " 2>" + errorFile;
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    std::remove(errorFile.c_str());
    return run;
}

// Cells are ROW,COLUMN from the top-left, as the layout is written.
TEST(SolveTool, PrintsParHintAndAShortestSolutionInRowsAndColumns) {
    struct Case {
        const char* arguments;
        const char* output;
    };
    const Case cases[] = {
        {"4 4 o..B......H...B.", "par 2\nhint 1,1 1,3\nsolution 1,1-1,3 1,3-3,3\n"},
        // The ball runs into the slash on its left and is turned down.
        {"5 4 ...../o.....HB.B....", "par 2\nhint 2,2 3,1 via 2,1\nsolution 2,2-3,1 3,1-3,3\n"},
        {"4 4 o.........H.....", "par none\nhint none\nsolution none\n"},
        // Options may stand anywhere; "--" ends them.
        {"-- 4 4 o..B......H...B.", "par 2\nhint 1,1 1,3\nsolution 1,1-1,3 1,3-3,3\n"},
        // Solvable, but not within the hint's 13 moves.
        {"5 4 WWoWB.......H..W....", nullptr},
    };
    for (const Case& c : cases) {
        const ToolRun run = runSolve(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.errors, "") << c.arguments;
        if (c.output) {
            EXPECT_EQ(run.output, c.output) << c.arguments;
        }
    }
    const ToolRun deep = runSolve(cases[4].arguments);
    const std::string head = "par 16\nhint none\nsolution ";
    ASSERT_EQ(deep.output.rfind(head, 0), 0u) << deep.output;
    int moves = 0;
    for (char c : deep.output.substr(head.size()))
        moves += c == '-';
    EXPECT_EQ(moves, 16) << deep.output;
}

TEST(SolveTool, ExplainsItsLayoutAndAnswerOnHelpAndNamesItsVersion) {
    for (const char* option : {"--help", "-h", "4 4 --help"}) {
        const ToolRun run = runSolve(option);
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.errors, "") << option;
        EXPECT_EQ(run.output.rfind("Usage: tobirando-solve WIDTH HEIGHT LAYOUT\n", 0), 0u)
            << option << ": " << run.output;
        for (const char* part :
             {"  .  an empty cell", "  o  the ball", "  H  the hole", "  B  a block",
              "  /  a slash", "  W  a wall", "row 3, column 3", "ROW,COLUMN", "par N",
              "hint FROM TO [via SLASH]", "13 moves deep", "solution FROM-TO", "--version"}) {
            EXPECT_NE(run.output.find(part), std::string::npos) << option << " lacks " << part;
        }
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LT(line.size(), 80u) << "too wide for a terminal: " << line;
    }
    const ToolRun version = runSolve("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("tobirando-solve ") + TOBIRANDO_VERSION + "\n");
}

// Boards with more pieces than any level: the whole kind has up to billions of positions. The
// answer is exact when a bounded search finds it, and otherwise says it is too large, with a
// status of its own; it is never "par none" for a board that merely has many positions.
TEST(SolveTool, LargeBoardsGetTheExactAnswerOrTooLargeNeverAWrongOne) {
    struct Case {
        const char* what;
        const char* arguments;
        int status;
        const char* output;
        const char* errors;  // the start of what is said
    };
    const Case cases[] = {
        // Six blocks and six slashes: 6.2e10 positions in the kind, but the ball wins at once.
        {"a short solution on a huge board", "5 5 B/B/B.....o.HB./B/B/..../", 0,
         "par 1\nhint 3,1 3,3\nsolution 3,1-3,3\n", ""},
        // The ball is walled in; the blocks and slashes move among millions of positions.
        {"no solution among too many positions", "5 5 oW...W.....H.....BBBBB///", 3, "",
         "tobirando-solve: too large to solve exactly"},
        {"five blocks and three slashes", "5 5 oWB.BWB/..B.H/.B/........", 3, "",
         "tobirando-solve: too large to solve exactly"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runSolve(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.errors;
        EXPECT_EQ(run.output, c.output) << c.what;
        EXPECT_EQ(run.errors.rfind(c.errors, 0), 0u) << c.what << ": " << run.errors;
        EXPECT_EQ(run.errors.find('\n'), *c.errors ? run.errors.size() - 1 : std::string::npos)
            << c.what << ": " << run.errors;
    }
}

// As tobirando-levels does: an answer that could not be written is a failure.
TEST(SolveTool, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
    const ToolRun run = runSolve("4 4 o..B......H...B. >/dev/full");
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(run.errors.rfind("tobirando-solve: cannot write to standard output", 0), 0u)
        << run.errors;
}

TEST(SolveTool, RejectsMalformedCallsWithOneLineAndStatusTwo) {
    struct Case {
        const char* arguments;
        const char* said;
    };
    const Case cases[] = {
        {"", "usage: tobirando-solve WIDTH HEIGHT LAYOUT"},
        {"4 4", "usage:"},
        {"4 4 o..B......H...B. extra", "usage:"},
        {"four 4 o..B......H...B.", "width is not a number"},
        {"6 4 o..B......H...B.", "width must be 4 or 5"},
        {"4 4 o..B......H...B", "has 15 characters"},
        {"4 4 o..B......H...Bx", "character 16 is 'x'"},
        {"4 4 ...B......H...B.", "exactly one ball"},
        {"4 4 o..B..........B.", "no hole 'H'"},
        {"4 4 o..B..H...H...B.", "2 holes"},
        {"--bogus 4 4 o..B......H...B.", "unknown option '--bogus'"},
        {"4 4 o..B......H...B. -v", "unknown option '-v'"},
        // What the caller typed is echoed as one readable line: no escape sequence reaches the
        // terminal, and a long argument is cut.
        {"\"$(printf '\\033]0;x\\007')\" 4 o..B......H...B.",
         "width is not a number: '\\x1b]0;x\\x07'"},
        {"4 4 \"$(printf 'o..B......H...B\\033')\"", "character 16 is '\\x1b'"},
        {"\"$(printf '\\055\\055\\302\\233\\377')\"", "unknown option '--\\u009b\\xff'"},
        {"\"$(head -c 120000 /dev/zero | tr '\\0' 4)\" 4 o..B......H...B.",
         "width is not a number: "
         "'4444444444444444444444444444444444444444444444444444444444444444...' (120000 bytes)"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runSolve(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output, "") << c.arguments;
        EXPECT_EQ(run.errors.rfind("tobirando-solve: ", 0), 0u)
            << c.arguments << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.arguments << ": " << run.errors;
        EXPECT_NE(run.errors.find("try 'tobirando-solve --help'"), std::string::npos)
            << c.arguments;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1)
            << c.arguments << ": " << run.errors;
    }
}

}  // namespace

namespace {

// A board's code stands for its width, height and layout; a bad code is refused as a bad layout
// is, with the reason.
TEST(SolveTool, TakesABoardsCodeInPlaceOfItsLayout) {
    const std::string code = BoardCode::of(4, 4, "o..B......H...B.");
    const ToolRun byLayout = runSolve("4 4 o..B......H...B.");
    for (const std::string& text :
         {code, BoardCode::shown(code), "'" + code.substr(0, 2) + " " + code.substr(2) + "'"}) {
        const ToolRun byCode = runSolve(text);
        EXPECT_EQ(byCode.status, 0) << text << ": " << byCode.errors;
        EXPECT_EQ(byCode.output, byLayout.output) << text;
    }
    std::string typo = code;
    typo[2] = typo[2] == 'A' ? 'B' : 'A';
    const struct {
        std::string arguments;
        const char* said;
    } cases[] = {
        {typo, "is mistyped"},
        {"K7M-2Q!", "'!' is not a character of a code"},
        {"K7M2Q", "a code has 6 characters"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runSolve(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output, "") << c.arguments;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.arguments << ": " << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
}

}  // namespace
