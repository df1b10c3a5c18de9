// What motion costs the whole process as the live game plays it: a slide on the board, a screen
// flip and the solved overlay, drawn on change at 60 frames a second on the real clock's frame
// grid (the renderer's threads sleep between frames, as they do in the game), with sound, each
// as a fraction of a core and in wake-ups a second while it plays; drawing only what changed
// against drawing each frame whole.
#include <dirent.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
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

// Voluntary context switches of every thread of the process so far: each wait for work (the
// run loop's frame wait, a renderer thread's wait for a tile) ends in a wake-up.
long long wakeUps() {
    long long total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return 0;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                total += std::atoll(line.c_str() + 24);
                break;
            }
        }
    }
    closedir(tasks);
    return total;
}

// What stepping some motion cost: CPU seconds and wake-ups, over the wall-clock seconds it
// played.
struct Cost {
    double cpu = 0;
    double played = 0;
    long long wakes = 0;
    double longest = 0;  // the longest frame step, in seconds
    int frames = 0;
    int rounds = 0;
    Cost& operator+=(const Cost& other) {
        cpu += other.cpu;
        played += other.played;
        wakes += other.wakes;
        longest = std::max(longest, other.longest);
        frames += other.frames;
        rounds += 1;
        return *this;
    }
    // The share of a core the motion takes while it plays.
    double core() const { return played > 0 ? cpu / played : 0; }
    double wakesPerSecond() const { return played > 0 ? static_cast<double>(wakes) / played : 0; }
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

// The game's frame.
constexpr double kInterval = GameWindow::kFrameInterval;

// Steps frames one frame apart on the motion's clock while `playing` holds (at most `most`
// seconds), each on its own tick of a real 60 fps grid as the run loop paces them.
Cost stepWhile(bench::BenchStage& stage, const std::function<bool()>& playing, double most) {
    using Steady = std::chrono::steady_clock;
    Cost cost;
    const double start = cpuSeconds();
    const long long wakes = wakeUps();
    const Steady::time_point began = Steady::now();
    Steady::time_point due = began;
    double stepped = 0;
    while (playing() && stepped < most) {
        const Steady::time_point stepStart = Steady::now();
        stage.step(kInterval);
        cost.longest = std::max(cost.longest,
                                std::chrono::duration<double>(Steady::now() - stepStart).count());
        stepped += kInterval;
        ++cost.frames;
        due +=
            std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(kInterval));
        std::this_thread::sleep_until(due);
    }
    cost.cpu = cpuSeconds() - start;
    cost.wakes = wakeUps() - wakes;
    cost.played = std::chrono::duration<double>(Steady::now() - began).count();
    return cost;
}

// The stage as the game draws: on change, and only what changed unless `whole`.
void drawLikeTheGame(bench::BenchStage& stage, bool whole) {
    stage.director()->setDrawsEveryFrame(false);
    stage.director()->setDrawsDamageOnly(!whole);
}

BoardLayer* openBoard(bench::BenchStage& stage, const char* packName, int index) {
    const bench::BenchBoard b = bench::BenchBoard::open(packName, index);
    stage.start(b.scene);
    stage.step();
    return b.board;
}

// The first move of the solution of Slash 4x4 Pack level 1 (a board with slashes, so the most
// pieces drawn); then undone, unmeasured.
Cost slide(const Window& window, bool whole) {
    bench::BenchStage stage("motion bench", bench::BenchStage::Time::Stepped, window.width,
                            window.height);
    if (!stage.ok()) std::exit(1);
    drawLikeTheGame(stage, whole);
    BoardLayer* board = openBoard(stage, "Slash 4x4 Pack", 0);
    const PositionSolution solution = solvePosition(board->play().grid());
    Cost total;
    for (int round = 0; round <= kRounds; ++round) {
        swipeMove(board, solution.moves.front());
        const Cost cost = stepWhile(
            stage, [board] { return board->play().isBusy(); }, 5);
        if (round > 0) total += cost;  // the first round warms up pictures and programs
        board->undo();
        stepWhile(
            stage, [board] { return board->play().isBusy(); }, 5);
        stage.step(kInterval);
    }
    return total;
}

// The pack list's flip to a level list (its labels are made before the flip starts), and back.
Cost flip(const Window& window, bool whole) {
    bench::BenchStage stage("motion bench", bench::BenchStage::Time::Stepped, window.width,
                            window.height);
    if (!stage.ok()) std::exit(1);
    drawLikeTheGame(stage, whole);
    const std::shared_ptr<PackSession> session = bench::openPackSession("Basic Pack");
    engine::Director* director = stage.director();
    stage.start(engine::Scene::create());
    Cost total;
    for (int round = 0; round <= kRounds; ++round) {
        ScreenFlow::open(MainLayer::create(session), ScreenFlow::Turn::AboutVertical);
        stage.step(kInterval);  // the flip begins
        const Cost cost = stepWhile(
            stage, [director] { return director->runningScene()->isTransition(); }, 3);
        if (round > 0) total += cost;
        director->unstackScene();
        stage.step(kInterval);
    }
    return total;
}

// Basic Pack level 1 solved by its solution; then the overlay drops in, bounces and sparkles.
Cost overlay(const Window& window, bool whole) {
    Cost total;
    for (int round = 0; round <= kRounds / 2; ++round) {
        bench::BenchStage stage("motion bench", bench::BenchStage::Time::Stepped, window.width,
                                window.height);
        if (!stage.ok()) std::exit(1);
        drawLikeTheGame(stage, whole);
        BoardLayer* board = openBoard(stage, "Basic Pack", 0);
        const PositionSolution solution = solvePosition(board->play().grid());
        for (const Move& m : solution.moves) {
            swipeMove(board, m);
            stepWhile(
                stage,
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
            stage, [] { return true; }, kOverlaySeconds);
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
        std::function<Cost(const Window&, bool)> measure;
    };
    const Motion motions[] = {
        {"a slide", slide},
        {"a screen flip", flip},
        {"the solved overlay (drop, bounce, particles)", overlay},
    };
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "motion benchmark: %.0f x %.0f window under Xvfb, drawn on change at 60 fps on the real "
        "clock's frame grid, with sound; LP_NUM_THREADS %s; CPU of the whole process while the "
        "motion plays as a fraction of one core, and wake-ups a second of all its threads\n\n",
        window.width, window.height, threads ? threads : "unset");
    std::printf(
        "| motion | seconds | CPU whole frames | CPU damage only | damage / whole | wake-ups/s "
        "whole | wake-ups/s damage only | longest step ms whole / damage only |\n"
        "|---|---|---|---|---|---|---|---|\n");
    for (const Motion& m : motions) {
        const Cost whole = m.measure(window, true);
        const Cost damage = m.measure(window, false);
        std::printf("| %s | %.2f | %.3f | %.3f | %.2f | %.0f | %.0f | %.1f / %.1f |\n", m.name,
                    damage.rounds > 0 ? damage.played / damage.rounds : 0.0, whole.core(),
                    damage.core(), whole.core() > 0 ? damage.core() / whole.core() : 0.0,
                    whole.wakesPerSecond(), damage.wakesPerSecond(), whole.longest * 1e3,
                    damage.longest * 1e3);
        std::fflush(stdout);
    }
    return 0;
}
