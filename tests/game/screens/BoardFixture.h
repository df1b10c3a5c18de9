// A board screen under the test harness: a chosen pack and level, mouse swipes and button taps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/puzzle/Direction.h"
#include "game/puzzle/Move.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/SolvedLayer.h"
#include "game/shell/PackSession.h"
#include "tests/harness/TestHarness.h"

namespace boardtest {

// The buttons under the board and the back button, by their places on the screen.
enum class Button { Back, Previous, Undo, Restart, Hint, Settings, Next };

// Window pixels (y downwards) of a point in design units.
engine::Vec2 toWindow(engine::Vec2 design);

// Opens boards on top of a plain scene, so leaving a board has somewhere to go. Settings and the
// shell state start afresh for every case.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses the pack and mode, sets the record (empty: only level 1 open; otherwise used as
    // it is, padded with '-') and opens a board on level `index` (0-based) in a new scene
    // stacked above everything so far. Effects are recorded in `effects`.
    BoardLayer* open(const char* pack, int index, bool challenge = true,
                     const std::string& record = "");
    // The same on a level table of the test's own, with every level open. The table must
    // outlive the board.
    BoardLayer* openLevels(const LevelEntry* table, int index, bool challenge = true);
    // A record of the pack with every level up to and including `lastOpen` open.
    static std::string openUpTo(const char* pack, int lastOpen);

    // Grid index of a cell of the current board by row (1 at the bottom) and column.
    int cell(int row, int column) const;
    engine::Vec2 cellInWindow(int k) const;
    // Window pixels that a stroke needs to be `units` long in the drawing space, where the
    // board is laid out (the camera shows the drawing magnified by about 0.16 percent).
    float windowPixels(float units) const;
    // A stroke of `pixels` window pixels from the centre of cell k in direction d.
    void swipe(int k, Direction d, float pixels = 60);
    // Plays a move of the rules by a swipe from its piece's cell.
    void swipeMove(const Move& m);
    void tap(Button b);
    // Plays a shortest solution of the position on the board, one swipe at a time, and waits
    // for the overlay.
    void playSolution();
    // Steps until no move runs and no sinking is pending, or `seconds` have passed.
    void settle(double seconds = 3.0);
    // The picture a sprite shows is the cached texture of this file.
    bool shows(engine::Node* sprite, const char* path) const;
    int storedHints() const;

    // Opens a board on the session in play, which plays level `index`.
    BoardLayer* openBoard(int index);
    // Whether `board` is still on the director's scene stack (it is not looked at: once it is
    // off the stack it may be gone), and the board the running scene shows, if any.
    bool boardOnStack() const;
    BoardLayer* shownBoard() const;
    // The session the board shows, and its pack's record key (open() only).
    PackSession& session() const;
    std::string recordKey() const;

    harness::TestHarness harness;
    BoardLayer* board = nullptr;
    std::vector<std::string> effects;
};

}  // namespace boardtest
