// The frame grid: each case a run of steps, with when each was wanted and when its work ended.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/FramePacer.h"
#include "engine/platform/LoopClient.h"

namespace {

using engine::FramePacer;
using engine::LoopClient;

// Being due takes more than one interval, so on whole ticks the grid moves by interval + 1: start
// 0 and interval 100 give 101, 202, 303. The next due time counts from the last one, not from the
// end of the work, while that end lies before it. Otherwise it counts from the end: 450 + 101 =
// 551.
TEST(FramePacer, StepsOnAGridOfTheInterval) {
    struct Step {
        std::int64_t wanted;  // what the client says (LoopClient::nextStepDue)
        std::int64_t stepAt;  // when the pacer lets the step run
        std::int64_t end;     // when the step's work ended (ignored when never stepped)
    };
    struct Case {
        const char* what;
        std::int64_t start;
        std::int64_t interval;
        std::int64_t early;
        std::vector<Step> steps;
    };
    constexpr std::int64_t kAtOnce = LoopClient::kAtOnce;
    constexpr std::int64_t kNever = LoopClient::kNever;
    const Case cases[] = {
        {"1/15 s at 10 MHz: the first step only once more than 666666 ticks passed",
         0,
         666666,
         0,
         {{kAtOnce, 666667, 666700}, {kAtOnce, 1333334, 1333400}}},
        {"a late step shortens the wait for the next: the grid holds",
         0,
         100,
         0,
         {{kAtOnce, 101, 150}, {kAtOnce, 202, 210}, {kAtOnce, 303, 310}}},
        {"a stall of more than a frame starts a new grid, no burst",
         0,
         100,
         0,
         {{kAtOnce, 101, 450}, {kAtOnce, 551, 560}, {kAtOnce, 652, 660}}},
        {"a step ending exactly on the next due time starts a new grid",
         0,
         100,
         0,
         {{kAtOnce, 101, 202}, {kAtOnce, 303, 310}}},
        {"a timer later than the grid is waited for; an earlier one is held back to it",
         1000,
         100,
         0,
         {{1500, 1500, 1510}, {1550, 1611, 1620}}},
        {"never stays never, and steps nothing",
         0,
         100,
         0,
         {{kNever, kNever, 0}, {kAtOnce, 101, 110}}},
        {"on a display's beat a step may start a little early",
         0,
         100,
         4,
         {{kAtOnce, 97, 105}, {kAtOnce, 198, 199}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The early allowance is taken off the answer but not off the grid: 101 - 4 = 97, then 202
        // - 4 = 198, not 97 + 101 - 4 = 194.
        FramePacer pacer(c.early);
        pacer.start(c.start, c.interval);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(pacer.stepAt(s.wanted), s.stepAt);
            // A step that did not run must not be reported, or the grid would move on: after
            // kNever the due time is still 101.
            if (s.stepAt != kNever) pacer.stepped(s.end, c.interval);
        }
    }
}

TEST(FramePacer, AfterASleepTheNextFrameIsDueAtOnce) {
    FramePacer pacer;
    pacer.start(0, 100);
    pacer.stepped(110, 100);
    EXPECT_EQ(pacer.due(), 202);
    // This moves the grid itself, so the following step is 5000 + 101 = 5101, counted from the new
    // due time and not from the work's end at 5010.
    pacer.dueAt(5000);
    EXPECT_EQ(pacer.stepAt(LoopClient::kAtOnce), 5000);
    pacer.stepped(5010, 100);
    EXPECT_EQ(pacer.stepAt(LoopClient::kAtOnce), 5101);
}

}  // namespace
