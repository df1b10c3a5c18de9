// tobirando-solve WIDTH HEIGHT LAYOUT | CODE: prints the par, the hint and one shortest solution.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoundedSolver.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/LayoutCheck.h"
#include "game/puzzle/Move.h"
#include "tools/terminaltext/TerminalText.h"

namespace {

// Exit statuses, as the help text states them.
constexpr int kAnswered = 0;
// Kept apart from the usage status so a script can tell a lost answer from a malformed call.
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;
constexpr int kTooLarge = 3;

constexpr const char* kProgram = "tobirando-solve";
// The second line is indented by seven spaces, the length of "Usage: ", so both forms line up in
// the help text.
constexpr const char* kSynopsis =
    "tobirando-solve WIDTH HEIGHT LAYOUT\n       tobirando-solve CODE";

// Everything the command line accepts and everything the answer says, in one place.
std::string helpText() {
    // Starting from a std::string makes each + below a string concatenation; two bare character
    // pointers cannot be added. The search depth and position budget are spliced in from their
    // constants, so the help follows when those change.
    return std::string("Usage: ") + kSynopsis +
           "\n"
           "Prints the par of a Tobirando board (the length of its shortest solution),\n"
           "the move the game's hint suggests, and one shortest solution.\n"
           "\n"
           "WIDTH and HEIGHT are 4 or 5. LAYOUT holds WIDTH x HEIGHT characters, the rows\n"
           "from the top, each from left to right:\n"
           "  .  an empty cell\n"
           "  o  the ball (exactly one)\n"
           "  H  the hole (exactly one)\n"
           "  B  a block\n"
           "  /  a slash: a block with a mirror from its lower-left to its upper-right\n"
           "     corner, which turns a piece running into it through a right angle\n"
           "  W  a wall: not a playing cell\n"
           "A piece lying on the hole is shown instead of the H; the hole is then in\n"
           "row 3, column 3, where every level of the catalogue keeps it\n"
           "(tobirando-levels prints levels so).\n"
           "\n"
           "CODE is the six-character code the game shows on a board, such as K7M-2QX\n"
           "(tobirando-levels prints every level's): case, spaces and dashes do not\n"
           "matter, and O, I and L are read as 0, 1 and 1.\n"
           "\n"
           "The answer is three lines. Cells are written ROW,COLUMN, counted from 1 at\n"
           "the top-left corner as LAYOUT is written.\n"
           "  par N            the fewest moves; \"par none\" when there is no solution\n"
           "  hint FROM TO [via SLASH]\n"
           "                   the piece at FROM slides to TO, turned by the slash at\n"
           "                   SLASH if one turns it; \"hint none\" when the hint's\n"
           "                   search, " +
           std::to_string(maxHintDepth) +
           " moves deep, finds nothing\n"
           "  solution FROM-TO ...\n"
           "                   one shortest solution, move by move, or \"none\"\n"
           "\n"
           "Example: tobirando-solve 4 4 'o..B......H...B.'\n"
           "  par 2\n"
           "  hint 1,1 1,3\n"
           "  solution 1,1-1,3 1,3-3,3\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The search keeps at most " +
           std::to_string(BoundedSolver::kDefaultBudget) +
           " positions (a few seconds, under 100 MB), far\n"
           "more than any level needs. A board with more pieces may need more; then no\n"
           "answer is printed, only \"too large to solve exactly\" on standard error.\n"
           "\n"
           "Exit status: 0 when answered, 1 when the answer could not be written,\n"
           "2 for a malformed call or layout, 3 when the board is too large to solve\n"
           "exactly.\n";
}

// A board size as plain decimal digits; anything else is -1.
int parseSize(const std::string& text) {
    // Two digits at most keep the value within 0 to 99, so the sum below cannot overflow and -1
    // stays free to mean failure. A leading zero passes: "04" gives 4, while "004" is refused for
    // its length.
    if (text.empty() || text.size() > 2) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// `message` is shown as it is: what it quotes of the arguments must be TerminalText already.
int fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s (try '%s --help')\n", kProgram, message.c_str(), kProgram);
    return kUsageError;
}

// kAnswered when everything reached standard output; otherwise it says so.
int flushed() {
    // The error flag is tested as well because an earlier write may have failed even though this
    // last flush succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kAnswered;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", kProgram,
                 std::strerror(errno));
    return kNotWritten;
}

// A grid index as the player reads the layout: "ROW,COLUMN" from the top-left corner. The grid
// counts its rows from the bottom, with a border row below row 1.
std::string cellName(const BoardGrid& grid, int cell) {
    // Integer division gives the row from the bottom, and the subtraction turns it over. On a
    // board of height 4 with stride 5, cell 13 has 13 / 5 = 2, so row 4 - 2 + 1 = 3, and 13 % 5 =
    // 3 gives column 3.
    const int row = grid.height - cell / grid.stride + 1;
    const int column = cell % grid.stride;
    return std::to_string(row) + "," + std::to_string(column);
}

// Expects a finished search: the caller must turn away a TooLarge outcome first, since anything
// but Unsolvable is printed here with a par.
void printAnswer(const BoardGrid& grid, const BoundedSolver::Answer& answer) {
    if (answer.outcome == BoundedSolver::Outcome::Unsolvable) {
        std::printf("par none\n");
    } else {
        std::printf("par %d\n", answer.par());
    }
    const Move& hint = answer.hint;
    const std::vector<Move>& solution = answer.solution;
    // Tested separately from the par, because the hint's search has its own depth limit: a board
    // can have a par and a solution and still get "hint none".
    if (hint.isReal()) {
        std::printf("hint %s %s", cellName(grid, hint.from).c_str(),
                    cellName(grid, hint.to).c_str());
        // Zero can stand for "no slash" because grid index 0 lies in the border row, not on a
        // playing cell.
        if (hint.via != 0) std::printf(" via %s", cellName(grid, hint.via).c_str());
        std::printf("\n");
    } else {
        std::printf("hint none\n");
    }
    std::printf("solution");
    if (solution.empty()) std::printf(" none");
    // Each move names both ends, so a piece moved twice shows up as a chain: in the help's example
    // the ball goes 1,1-1,3 and then 1,3-3,3.
    for (const Move& m : solution)
        std::printf(" %s-%s", cellName(grid, m.from).c_str(), cellName(grid, m.to).c_str());
    std::printf("\n");
}

}  // namespace

// Collects the operands, turns a board code into width, height and layout, checks them, solves the
// board and prints the answer. Each step returns its own exit status on failure, and nothing of
// the answer is printed before the search has finished.
int main(int argc, char** argv) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Options are recognised before, between and after operands until "--" appears; after
        // that, even an argument starting with a dash is an operand. A lone dash is an operand
        // too.
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                std::fputs(helpText().c_str(), stdout);
                return flushed();
            } else if (argument == "--version") {
                std::printf("%s %s\n", kProgram, TOBIRANDO_VERSION);
                return flushed();
            } else {
                return fail("unknown option " + TerminalText::quoted(argument));
            }
        } else {
            operands.push_back(argument);
        }
    }
    // A single operand is read as a code and replaced by the three operands it stands for, so both
    // forms of the call pass through the same checks below.
    if (operands.size() == 1) {
        const BoardCode::Reading reading = BoardCode::read(operands[0], false);
        if (!reading.ok()) return fail(BoardCode::problemText(reading));
        operands = {std::to_string(reading.width), std::to_string(reading.height), reading.layout};
    }
    // Also catches a call without operands, as well as two or more than three.
    if (operands.size() != 3) return fail("usage: tobirando-solve WIDTH HEIGHT LAYOUT, or CODE");
    const int width = parseSize(operands[0]);
    const int height = parseSize(operands[1]);
    const std::string& layout = operands[2];
    // Only text that is not a one- or two-digit number stops here. A number such as 9 passes and
    // is left to the layout check, which gets both sizes.
    if (width < 0) return fail("width is not a number: " + TerminalText::quoted(operands[0]));
    if (height < 0) return fail("height is not a number: " + TerminalText::quoted(operands[1]));
    // The problem names a character of the layout as it is, which may be a control character.
    const std::string problem = layoutProblem(width, height, layout);
    if (!problem.empty()) return fail(TerminalText::escaped(problem));

    // The grid is loaded only once the layout check has found no problem, so the sizes and text
    // used from here on have passed it.
    BoardGrid grid;
    grid.loadLevel(width, height, layout.c_str());
    const BoundedSolver::Answer answer = BoundedSolver::solve(grid);
    if (answer.outcome == BoundedSolver::Outcome::TooLarge) {
        // Neither a par nor "none" would be true: the search gave up before it knew.
        std::fprintf(stderr,
                     "%s: too large to solve exactly: no solution among the first %u positions "
                     "and more remain\n",
                     kProgram, answer.positions);
        // Returns before anything reaches standard output, so a script reading the answer gets no
        // lines at all rather than a misleading "none".
        return kTooLarge;
    }
    printAnswer(grid, answer);
    return flushed();
}
