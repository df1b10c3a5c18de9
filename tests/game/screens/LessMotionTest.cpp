// Less motion, asked for in the settings or by the system: quick fades in place of the flips,
// no particles and no sinking, with the game's logic on the same timing as with every motion.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/ParticleFlower.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/PositionSolver.h"
#include "game/screens/PackLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace {

// Adds nothing to the board fixture, which brings the harness, the board and the helpers for
// opening and swiping. The class exists because TEST_F takes the suite's name from it.
class LessMotion : public boardtest::BoardTest {};

// Less motion and high contrast follow the same rule, so each row drives both: a stored choice
// wins in either direction, and the system's answer counts only where no choice was made. In the
// row {0, true, false} the system asks for less motion, but the stored no decides.
TEST_F(LessMotion, TheSettingOrTheSystemsPreferenceDecidesAndTheStoredChoiceWins) {
    ShellState& shell = ShellState::instance();
    const struct {
        int stored;  // -1: never chosen
        bool systemAsks;
        bool less;
    } cases[] = {{-1, false, false}, {-1, true, true}, {0, true, false}, {1, false, true}};
    for (const auto& c : cases) {
        // The setters take a yes or no, so they can only record a choice. The rows without one
        // write the two stored keys directly.
        if (c.stored < 0) {
            engine::UserDefault::instance()->writeString(SettingsKeys::kLessMotion, "");
            engine::UserDefault::instance()->writeString(SettingsKeys::kHighContrast, "");
        } else {
            shell.setLessMotion(c.stored == 1);
            shell.setHighContrast(c.stored == 1);
        }
        // The preferences are handed over as functions to be asked, and these refer to the row of
        // the table instead of copying it.
        shell.setSystemPreferences([&c] { return c.systemAsks; }, [&c] { return c.systemAsks; });
        EXPECT_EQ(shell.lessMotion(), c.less) << c.stored << " " << c.systemAsks;
        EXPECT_EQ(shell.highContrast(), c.less) << c.stored << " " << c.systemAsks;
    }
    // The shell state is shared by the whole process and outlives this test. Replacing the
    // functions drops their references to the local table before it goes out of scope, and leaves
    // later tests with a system that asks for nothing.
    shell.setSystemPreferences([] { return false; }, [] { return false; });
}

TEST_F(LessMotion, ScreensChangeByAFadeThatTakesAsLongAsTheFlip) {
    for (bool less : {false, true}) {
        SCOPED_TRACE(less ? "less motion" : "every motion");
        ShellState::instance().setLessMotion(less);
        engine::Director* director = harness.director();
        // Measured anew in each pass, so the check at the end is that exactly one scene was added,
        // whatever the fixture had stacked before.
        const std::size_t depth = director->sceneStack().size();
        ScreenFlow::open(PackLayer::create(), ScreenFlow::Turn::AboutVertical);
        harness.step();
        // The cast gives null when another kind of transition runs, so one pointer serves both
        // passes: it must be set with less motion and null without. The veil is looked at only
        // where it is set, and only while the change is under way.
        auto* fade = dynamic_cast<engine::TransitionFade*>(director->runningScene());
        EXPECT_EQ(fade != nullptr, less);
        // Near half the fade the screen is veiled black; the fade is over long before the second.
        harness.step(0.15);
        if (fade) EXPECT_GT(fade->veil(), 0.5f);
        harness.step(0.3);
        if (fade) EXPECT_EQ(fade->veil(), 0.0f);
        // Until the second is over the change is under way either way, and input waits.
        ASSERT_TRUE(director->runningScene()->isTransition());
        // Runs out the rest of the change, after which the running scene must be the new screen
        // itself and no longer a transition.
        harness.steps(20);
        EXPECT_FALSE(director->runningScene()->isTransition());
        EXPECT_EQ(director->sceneStack().size(), depth + 1);
        // Takes the opened screen off again, so the second pass starts from the same stack as the
        // first.
        director->unstackScene();
        harness.steps(2);
    }
}

// Plays the same level twice, first with every motion and then with less, and counts the steps
// from the last swipe to the solved overlay. Equal counts show that the setting changes the
// picture but not the timing of the game.
TEST_F(LessMotion, TheBallFadesInsteadOfSinkingAndTheLevelIsSolvedAtTheSameMoment) {
    int stepsToSolved[2] = {0, 0};
    for (bool less : {false, true}) {
        SCOPED_TRACE(less ? "less motion" : "every motion");
        ShellState::instance().setLessMotion(less);
        open("Basic Pack", 0);
        ASSERT_NE(board, nullptr);
        const PositionSolution solution = solvePosition(board->play().grid());
        ASSERT_TRUE(solution.solvable);
        // Stops one move short of the solution. The last move is made separately, because the
        // ball's size has to be read before it and the counting has to begin with it.
        for (std::size_t i = 0; i + 1 < solution.moves.size(); ++i) {
            swipeMove(solution.moves[i]);
            settle();
        }
        engine::Sprite* ball = board->ballSprite();
        ASSERT_NE(ball, nullptr);
        const float scale = ball->scaleX();
        swipeMove(solution.moves.back());
        int steps = 0;
        // The limit of 600 steps turns an overlay that never comes into a failed check instead of
        // an endless loop.
        while (!board->solvedOverlay() && steps < 600) {
            harness.step();
            ++steps;
        }
        ASSERT_NE(board->solvedOverlay(), nullptr);
        // The flag serves as the index: false fills entry 0, true entry 1.
        stepsToSolved[less] = steps;
        if (less) {
            EXPECT_EQ(ball->scaleX(), scale) << "the ball did not stay its size";
            EXPECT_EQ(ball->opacity(), 0) << "the ball did not fade";
            EXPECT_EQ(board->solvedOverlay()->particles(), nullptr);
        } else {
            EXPECT_LT(ball->scaleX(), scale) << "the ball did not sink";
            EXPECT_NE(board->solvedOverlay()->particles(), nullptr);
        }
        harness.director()->unstackScene();
        harness.steps(2);
    }
    EXPECT_EQ(stepsToSolved[0], stepsToSolved[1]);
    // The setting lives in the shared shell state, so it is put back for the tests that follow.
    ShellState::instance().setLessMotion(false);
}

}  // namespace
