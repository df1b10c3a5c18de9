// tobirando-solve WIDTH HEIGHT LAYOUT: prints the par, the hint and one shortest solution.
#include <cstdio>
#include <string>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/KindAnalysis.h"
#include "game/puzzle/LayoutCheck.h"
#include "game/puzzle/Move.h"

namespace {

constexpr int kUsageError = 2;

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
    if (argc != 4) return fail("usage: tobirando-solve WIDTH HEIGHT LAYOUT");
    const int width = parseSize(argv[1]);
    const int height = parseSize(argv[2]);
    const std::string layout = argv[3];
    if (width < 0) return fail(std::string("width is not a number: '") + argv[1] + "'");
    if (height < 0) return fail(std::string("height is not a number: '") + argv[2] + "'");
    const std::string problem = layoutProblem(width, height, layout);
    if (!problem.empty()) return fail(problem);

    BoardGrid grid;
    grid.loadLevel(width, height, layout.c_str());
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return fail("layout fits no board kind");
    const KindAnalysis analysis(kind, false);
    const uint16_t par = analysis.distanceOf(grid);
    const Move hint = findHint(grid);
    const std::vector<Move> solution = analysis.shortestSolution(grid);

    if (par == KindAnalysis::kNoWin) {
        std::printf("par none\n");
    } else {
        std::printf("par %d\n", par);
    }
    std::printf("hint %d %d %d\n", hint.from, hint.to, hint.via);
    std::printf("solution");
    for (const Move& m : solution)
        std::printf(" %d-%d", m.from, m.to);
    std::printf("\n");
    return 0;
}
