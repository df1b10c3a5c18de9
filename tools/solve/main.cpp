// tobirando-solve WIDTH HEIGHT LAYOUT: prints the par, the hint and one shortest solution.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoundedSolver.h"
#include "game/puzzle/LayoutCheck.h"
#include "game/puzzle/Move.h"

namespace {

// Exit statuses, as the usage line states them.
constexpr int kAnswered = 0;
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;
constexpr int kTooLarge = 3;

constexpr const char* kUsage =
    "usage: tobirando-solve WIDTH HEIGHT LAYOUT; exit status 0 answered, 1 the answer could not "
    "be written, 2 a malformed call or layout, 3 too large to solve exactly";

// A board size as plain decimal digits; anything else is -1.
int parseSize(const std::string& text) {
    if (text.empty() || text.size() > 2) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tobirando-solve: %s\n", message.c_str());
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail(kUsage);
    const int width = parseSize(argv[1]);
    const int height = parseSize(argv[2]);
    const std::string layout = argv[3];
    if (width < 0) return fail(std::string("width is not a number: '") + argv[1] + "'");
    if (height < 0) return fail(std::string("height is not a number: '") + argv[2] + "'");
    const std::string problem = layoutProblem(width, height, layout);
    if (!problem.empty()) return fail(problem);

    BoardGrid grid;
    grid.loadLevel(width, height, layout.c_str());
    const BoundedSolver::Answer answer = BoundedSolver::solve(grid);
    if (answer.outcome == BoundedSolver::Outcome::TooLarge) {
        // Neither a par nor "none" would be true: the search gave up before it knew.
        std::fprintf(stderr,
                     "tobirando-solve: too large to solve exactly: no solution among the first %u "
                     "positions and more remain\n",
                     answer.positions);
        return kTooLarge;
    }

    if (answer.outcome == BoundedSolver::Outcome::Unsolvable) {
        std::printf("par none\n");
    } else {
        std::printf("par %d\n", answer.par());
    }
    std::printf("hint %d %d %d\n", answer.hint.from, answer.hint.to, answer.hint.via);
    std::printf("solution");
    for (const Move& m : answer.solution)
        std::printf(" %d-%d", m.from, m.to);
    std::printf("\n");
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tobirando-solve: cannot write the answer: %s\n",
                     std::strerror(errno));
        return kNotWritten;
    }
    return kAnswered;
}
