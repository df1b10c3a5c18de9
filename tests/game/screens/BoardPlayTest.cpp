// A level of every pack played from the first swipe to the solved overlay, as a player would.
#include <gtest/gtest.h>

#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/PositionSolver.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace boardtest {
namespace {

class BoardPlayTest : public BoardTest, public ::testing::WithParamInterface<int> {};

// The middle level of each pack, played at par in Challenge Mode: every swipe lands its piece
// where the rules say, and the overlay comes with three stars and the next level open.
TEST_P(BoardPlayTest, AMiddleLevelIsPlayedToTheSolvedOverlay) {
    const PackInfo* pack = Catalogue::pack(GetParam());
    ASSERT_NE(pack, nullptr);
    const int count = Catalogue::levelCount(pack->levelTable);
    const int level = count / 2;
    SCOPED_TRACE(std::string(pack->displayName) + " level " + std::to_string(level + 1));
    ASSERT_NE(open(pack->displayName, level, true, openUpTo(pack->displayName, level)), nullptr);

    const PositionSolution solution = solvePosition(board->play().grid());
    ASSERT_TRUE(solution.solvable);
    ASSERT_EQ(static_cast<int>(solution.moves.size()), pack->levelTable[level].par);
    for (const Move& m : solution.moves) {
        ASSERT_EQ(board->solvedOverlay(), nullptr);
        engine::Sprite* sprite = board->pieceSprite(m.from);
        ASSERT_NE(sprite, nullptr);
        swipeMove(m);
        EXPECT_EQ(board->pieceSprite(m.to), sprite);
        settle();
        EXPECT_EQ(sprite->position(), board->geometry().cellCentre(m.to));
    }
    ASSERT_NE(board->solvedOverlay(), nullptr);
    EXPECT_EQ(board->solvedOverlay()->stars(), 3);
    EXPECT_EQ(board->play().moveCount(), pack->levelTable[level].par);
    EXPECT_EQ(session().record()[level], '3');
    EXPECT_EQ(session().record()[level + 1], '=');
    EXPECT_EQ(engine::UserDefault::instance()->readString(recordKey()), session().record());
    harness.steps(10);
    EXPECT_TRUE(harness.saveFramebuffer(std::string("board-solved-") + std::to_string(GetParam()) +
                                        ".png"));
}

INSTANTIATE_TEST_SUITE_P(EveryPack, BoardPlayTest, ::testing::Range(0, Catalogue::kPackCount));

}  // namespace
}  // namespace boardtest
