// Strict layout checking and the tobirando-solve command built on it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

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
        {5, 4, "...../o.....HB.B....", ""},
        {3, 4, "o..B......H.", "width must be 4 or 5"},
        {4, 6, "o..B......H...B.........", "height must be 4 or 5"},
        {4, 4, "o..B......H...B", "has 15 characters"},
        {4, 4, "o..B......H...B..", "has 17 characters"},
        {4, 4, "o..B......H...Bx", "character 16 is 'x'"},
        {4, 4, "o..b......H...B.", "character 4 is 'b'"},
        {4, 4, "...B......H...B.", "exactly one ball"},
        {4, 4, "o..B......H...Bo", "exactly one ball"},
        {4, 4, "o..B..H...H...B.", "at most one"},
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

struct ToolRun {
    std::string output;  // standard output and standard error together
    int status = -1;
};

// Runs the tool through the shell; `redirection` says where its two streams go (by default both
// into what the test reads).
ToolRun runSolve(const std::string& arguments, const std::string& redirection = "2>&1") {
    const std::string command = std::string(TOBIRANDO_BINARY_DIR) +
                                "/tools/solve/tobirando-solve " + arguments + " " + redirection;
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SolveTool, PrintsParHintAndAShortestSolution) {
    struct Case {
        const char* arguments;
        const char* output;
    };
    const Case cases[] = {
        {"4 4 o..B......H...B.", "par 2\nhint 21 23 0\nsolution 21-23 23-13\n"},
        {"5 4 ...../o.....HB.B....", "par 2\nhint 20 13 19\nsolution 20-13 13-15\n"},
        {"4 4 o.........H.....", "par none\nhint 0 0 0\nsolution\n"},
        // Solvable, but not within the hint's 13 moves.
        {"5 4 WWoWB.......H..W....", nullptr},
    };
    for (const Case& c : cases) {
        const ToolRun run = runSolve(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        if (c.output) {
            EXPECT_EQ(run.output, c.output) << c.arguments;
        }
    }
    const ToolRun deep = runSolve(cases[3].arguments);
    const std::string head = "par 16\nhint 0 0 0\nsolution ";
    ASSERT_EQ(deep.output.rfind(head, 0), 0u) << deep.output;
    int pairs = 0;
    for (char c : deep.output.substr(head.size()))
        pairs += c == '-';
    EXPECT_EQ(pairs, 16) << deep.output;
}

// Boards with more pieces than any level: the whole kind has up to billions of positions. The
// answer is exact when a bounded search finds it, and otherwise says it is too large, with a
// status of its own; it is never "par none" for a board that merely has many positions.
TEST(SolveTool, LargeBoardsGetTheExactAnswerOrTooLargeNeverAWrongOne) {
    struct Case {
        const char* what;
        const char* arguments;
        int status;
        const char* output;  // the start of what is printed
    };
    const Case cases[] = {
        // Six blocks and six slashes: 6.2e10 positions in the kind, but the ball wins at once.
        {"a short solution on a huge board", "5 5 B/B/B.....o.HB./B/B/..../", 0,
         "par 1\nhint 19 21 0\nsolution 19-21\n"},
        // The ball is walled in; the blocks and slashes move among millions of positions.
        {"no solution among too many positions", "5 5 oW...W.....H.....BBBBB///", 3,
         "tobirando-solve: too large to solve exactly"},
        {"five blocks and three slashes", "5 5 oWB.BWB/..B.H/.B/........", 3,
         "tobirando-solve: too large to solve exactly"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runSolve(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.output;
        EXPECT_EQ(run.output.rfind(c.output, 0), 0u) << c.what << ": " << run.output;
        EXPECT_EQ(run.output.find("par none"), std::string::npos) << c.what << ": " << run.output;
    }
}

// As tobirando-levels does: an answer that could not be written is a failure.
TEST(SolveTool, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
    const ToolRun run = runSolve("4 4 o..B......H...B.", "2>&1 >/dev/full");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.rfind("tobirando-solve: cannot write the answer", 0), 0u) << run.output;
}

TEST(SolveTool, RejectsMalformedCallsWithOneLineAndStatusTwo) {
    const char* cases[] = {
        "",
        "4 4",
        "4 4 o..B......H...B. extra",
        "four 4 o..B......H...B.",
        "6 4 o..B......H...B.",
        "4 4 o..B......H...B",
        "4 4 o..B......H...Bx",
        "4 4 ...B......H...B.",
    };
    for (const char* arguments : cases) {
        const ToolRun run = runSolve(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output.rfind("tobirando-solve: ", 0), 0u) << arguments << ": " << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << arguments << ": " << run.output;
    }
}

}  // namespace
