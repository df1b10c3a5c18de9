// What motion costs the whole process at 60 frames a second against 15: a slide on the board, a
// screen flip and the solved overlay, each as a fraction of a core while it plays.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/BenchBoard.h"
#include "bench/common/BenchStage.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/GLView.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/PositionSolver.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/shell/GameWindow.h"
#include "game/shell/PackSession.h"

namespace {

using engine::Vec2;

// The first window on a 1080p monitor (80 % of its height at the design shape).
constexpr float kDefaultWidth = 540;
constexpr float kDefaultHeight = 864;
constexpr int kRounds = 5;
// The overlay drops in, bounces for a second, and its particles never stop: three seconds of it.
constexpr double kOverlaySeconds = 3.0;

// CPU seconds of every thread of the process: the software renderer draws on threads of its own.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What stepping some motion cost: CPU seconds, for how long the motion played.
struct Cost {
    double cpu = 0;
    double played = 0;
    int frames = 0;
    int rounds = 0;
    Cost& operator+=(const Cost& other) {
        cpu += other.cpu;
        played += other.played;
        frames += other.frames;
        rounds += 1;
        return *this;
    }
    // The share of a core the motion takes while it plays.
    double core() const { return played > 0 ? cpu / played : 0; }
};

struct Window {
    float width;
    float height;
};

// The cursor position over a design point (y upwards), as the window system would give it.
Vec2 cursorAt(const Vec2& design) {
    engine::GLView* view = engine::GLView::instance();
    const engine::Rect& area = view->drawArea();
    return Vec2(area.origin.x + design.x * view->scaleX(),
                area.origin.y + (GameWindow::kDesignHeight - design.y) * view->scaleY());
}

// A stroke of the left button through the window's own input callbacks.
void swipe(const Vec2& from, const Vec2& to) {
    engine::GLView* view = engine::GLView::instance();
    const Vec2 start = cursorAt(from);
    view->input().handleCursorPosition(start.x, start.y);
    view->input().handleMouseButton(engine::kMouseButtonLeft, engine::kActionPress);
    for (int i = 1; i <= 4; ++i) {
        const Vec2 at = cursorAt(from + (to - from) * (i / 4.0f));
        view->input().handleCursorPosition(at.x, at.y);
    }
    view->input().handleMouseButton(engine::kMouseButtonLeft, engine::kActionRelease);
}

// The stroke that makes the move on the board.
void swipeMove(BoardLayer* board, const Move& m) {
    for (Direction d : kDirections) {
        if (board->play().grid().slide(m.from, d) != m) continue;
        const Vec2 from = board->geometry().cellCentre(m.from);
        const float reach = 120;
        const Vec2 step = d == Direction::Down   ? Vec2(0, -reach)
                          : d == Direction::Up   ? Vec2(0, reach)
                          : d == Direction::Left ? Vec2(-reach, 0)
                                                 : Vec2(reach, 0);
        swipe(from, from + step);
        return;
    }
    std::fprintf(stderr, "no stroke makes the move %d -> %d\n", m.from, m.to);
    std::exit(1);
}

// Steps frames `interval` apart while `playing` holds (at most `most` seconds), timing them.
Cost stepWhile(bench::BenchStage& stage, double interval, const std::function<bool()>& playing,
               double most) {
    Cost cost;
    const double start = cpuSeconds();
    while (playing() && cost.played < most) {
        stage.step(interval);
        cost.played += interval;
        ++cost.frames;
    }
    cost.cpu = cpuSeconds() - start;
    return cost;
}

BoardLayer* openBoard(bench::BenchStage& stage, const char* packName, int index) {
    const bench::BenchBoard b = bench::BenchBoard::open(packName, index);
    b.board->setEffectPlayer([](const std::string&) {});
    stage.start(b.scene);
    stage.step();
    return b.board;
}

// The first move of the solution of Slash 4x4 Pack level 1 (a board with slashes, so the most
// pieces drawn); then undone, unmeasured.
Cost slide(const Window& window, double interval) {
    bench::BenchStage stage("motion bench", bench::BenchStage::Time::Stepped, window.width,
                            window.height);
    if (!stage.ok()) std::exit(1);
    BoardLayer* board = openBoard(stage, "Slash 4x4 Pack", 0);
    const PositionSolution solution = solvePosition(board->play().grid());
    Cost total;
    for (int round = 0; round <= kRounds; ++round) {
        swipeMove(board, solution.moves.front());
        const Cost cost = stepWhile(
            stage, interval, [board] { return board->play().isBusy(); }, 5);
        if (round > 0) total += cost;  // the first round warms up pictures and programs
        board->undo();
        stepWhile(
            stage, interval, [board] { return board->play().isBusy(); }, 5);
        stage.step(interval);
    }
    return total;
}

// The pack list's flip to a level list (its labels are made before the flip starts), and back.
Cost flip(const Window& window, double interval) {
    bench::BenchStage stage("motion bench", bench::BenchStage::Time::Stepped, window.width,
                            window.height);
    if (!stage.ok()) std::exit(1);
    const std::shared_ptr<PackSession> session = bench::openPackSession("Basic Pack");
    engine::Director* director = stage.director();
    stage.start(engine::Scene::create());
    Cost total;
    for (int round = 0; round <= kRounds; ++round) {
        ScreenFlow::open(MainLayer::create(session), ScreenFlow::Turn::AboutVertical);
        stage.step(interval);  // the flip begins
        const Cost cost = stepWhile(
            stage, interval, [director] { return director->runningScene()->isTransition(); }, 3);
        if (round > 0) total += cost;
        director->unstackScene();
        stage.step(interval);
    }
    return total;
}

// Basic Pack level 1 solved by its solution; then the overlay drops in, bounces and sparkles.
Cost overlay(const Window& window, double interval) {
    Cost total;
    for (int round = 0; round <= kRounds / 2; ++round) {
        bench::BenchStage stage("motion bench", bench::BenchStage::Time::Stepped, window.width,
                                window.height);
        if (!stage.ok()) std::exit(1);
        BoardLayer* board = openBoard(stage, "Basic Pack", 0);
        const PositionSolution solution = solvePosition(board->play().grid());
        for (const Move& m : solution.moves) {
            swipeMove(board, m);
            stepWhile(
                stage, interval,
                [board] {
                    return board->play().isBusy() ||
                           (board->play().isWon() && !board->solvedOverlay());
                },
                10);
        }
        if (!board->solvedOverlay()) {
            std::fprintf(stderr, "the solution did not solve the level\n");
            std::exit(1);
        }
        const Cost cost = stepWhile(
            stage, interval, [] { return true; }, kOverlaySeconds);
        if (round > 0) total += cost;
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    Window window{kDefaultWidth, kDefaultHeight};
    if (argc == 3) window = Window{std::strtof(argv[1], nullptr), std::strtof(argv[2], nullptr)};
    std::srand(1);

    struct Motion {
        const char* name;
        std::function<Cost(const Window&, double)> measure;
    };
    const Motion motions[] = {
        {"a slide", slide},
        {"a screen flip", flip},
        {"the solved overlay (drop, bounce, particles)", overlay},
    };
    std::printf(
        "motion benchmark: %.0f x %.0f window under Xvfb; CPU of the whole process while "
        "the motion plays, as a fraction of one core\n\n",
        window.width, window.height);
    std::printf(
        "| motion | seconds | 15 fps | 60 fps | 60 fps / 15 fps |\n|---|---|---|---|---|\n");
    for (const Motion& m : motions) {
        const Cost slow = m.measure(window, 1.0 / 15.0);
        const Cost fast = m.measure(window, GameWindow::kFrameInterval);
        std::printf("| %s | %.2f | %.3f | %.3f | %.2f |\n", m.name,
                    fast.rounds > 0 ? fast.played / fast.rounds : 0.0, slow.core(), fast.core(),
                    slow.core() > 0 ? fast.core() / slow.core() : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
