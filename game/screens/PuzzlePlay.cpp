// Boards on puzzles and codes: made, wrapped in a one-level session and opened.
#include "game/screens/PuzzlePlay.h"

#include <memory>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/TransitionFlipX.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LocalTime.h"
#include "game/puzzle/BoardCode.h"
#include "game/puzzle/DailyPuzzle.h"
#include "game/puzzle/PuzzleRandom.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/PuzzleMakingLayer.h"
#include "game/screens/PuzzleNotice.h"
#include "game/screens/PuzzleText.h"
#include "game/screens/PuzzleWorker.h"
#include "game/screens/ScreenFlow.h"
#include "game/shell/PackSession.h"
#include "game/shell/PuzzleLevels.h"
#include "game/shell/PuzzleRecords.h"
#include "game/shell/ShellState.h"

namespace {

// Turns a date, a choice of board and difficulty, or a code's text into an open board. Daily and
// endless plans go to PuzzleWorker, and PuzzleMakingLayer hands the finished puzzle to a callback,
// at once or some frames later; a code is read and opened directly. The public ways in give up
// while a scene change is pending, and the callbacks ask again because a change may have begun
// during the wait.
unsigned long long systemSeed() {
    // Every endless puzzle is new: the time and a count of puzzles asked for in this run.
    static unsigned long long count = 0;
    // The count fills the top 16 bits, so two requests at the same clock reading still feed mix()
    // different values: the first sets bit 48, the second bit 49. These bits repeat only after
    // 65536 requests.
    return PuzzleRandom::mix(static_cast<uint64_t>(engine::LocalTime::secondsSinceEpoch()) ^
                             (static_cast<uint64_t>(engine::Clock::instance()->now()) << 1) ^
                             (++count << 48));
}

unsigned long long (*seedSource)() = systemSeed;

// A puzzle in a session of its own, in Challenge Mode: the moves count against the par.
BoardLayer* boardFor(const std::shared_ptr<PuzzleLevels>& source,
                     std::function<void()> nextPuzzle = {}) {
    auto session = std::make_shared<PackSession>(source, true, 0);
    return BoardLayer::createForPuzzle(session, source, std::move(nextPuzzle));
}

bool japanese() {
    return ShellState::instance().isJapanese();
}

}  // namespace

void PuzzlePlay::setSeedSource(unsigned long long (*source)()) {
    // Null puts the system's seeds back, so seedSource can be called without a check.
    seedSource = source ? source : systemSeed;
}

void PuzzlePlay::playDaily(const CalendarDate& date) {
    if (ScreenFlow::changePending()) return;
    // The request comes before the wait: waitFor() looks for a finished puzzle straight away and
    // would otherwise be given the one made for an earlier plan.
    PuzzleWorker::instance().request(DailyPuzzle::planOf(date));
    PuzzleMakingLayer::waitFor([date](const PuzzleGenerator::Puzzle& puzzle) {
        if (ScreenFlow::changePending()) return;
        ScreenFlow::open(boardFor(PuzzleLevels::daily(date, puzzle)),
                         ScreenFlow::Turn::AboutVertical);
    });
}

void PuzzlePlay::playEndless(BoardFamily family, Difficulty difficulty) {
    if (ScreenFlow::changePending()) return;
    PuzzleRecords::instance().chooseEndless(family, difficulty);
    openEndless(family, difficulty, false);
}

void PuzzlePlay::openEndless(BoardFamily family, Difficulty difficulty, bool replacing) {
    PuzzleWorker::instance().request(PuzzleGenerator::plan(family, difficulty, seedSource()),
                                     PuzzleGenerator::tablesForFamily(family));
    // The choice is captured by value, since the callback may run long after this call has
    // returned.
    PuzzleMakingLayer::waitFor([family, difficulty, replacing](const PuzzleGenerator::Puzzle& p) {
        engine::Director* director = engine::Director::instance();
        if (director->pendingScene()) return;
        // Next runs this function again with the same choice and a fresh seed, now replacing the
        // board instead of stacking another on it.
        BoardLayer* board = boardFor(PuzzleLevels::endless(p), [family, difficulty] {
            openEndless(family, difficulty, true);
        });
        if (!board) return;
        if (!replacing) {
            ScreenFlow::open(board, ScreenFlow::Turn::AboutVertical);
            return;
        }
        // Next puzzle in place of this one, so the way back still leads to where play began.
        engine::Scene* scene = engine::Scene::create();
        scene->attachChild(board);
        director->switchScene(engine::TransitionFlipX::create(ScreenFlow::kFlipSeconds, scene));
    });
}

bool PuzzlePlay::playCode(const std::string& text) {
    if (ScreenFlow::changePending()) return false;
    // A link to the page is read by its fragment.
    const std::size_t hash = text.rfind('#');
    // With "page#K7M-2QX" only "K7M-2QX" is read; a text without '#' is read whole.
    const BoardCode::Reading reading =
        BoardCode::read(hash == std::string::npos ? text : text.substr(hash + 1));
    if (!reading.ok()) {
        PuzzleNotice::show(PuzzleText::problemLine(reading, japanese()));
        return false;
    }
    BoardLayer* board = boardFor(PuzzleLevels::code(reading));
    if (!board) return false;
    ScreenFlow::open(board, ScreenFlow::Turn::AboutVertical);
    return true;
}

void PuzzlePlay::pasteCode() {
    // playCode() looks for a pending change itself, so the check is made when the text arrives,
    // not when the keys were pressed.
    engine::Clipboard::paste([](const std::string& text) { playCode(text); });
}

void PuzzlePlay::playStartCode(const std::string& text) {
    // Going on would treat a start without a code as an attempt to play one.
    if (text.empty()) return;
    playCode(text);
}
