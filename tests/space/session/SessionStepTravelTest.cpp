// The session's travel state by the table of states, and an interface screen's close
// that waits for the end of a transition.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"

#include "tests/space/ConnectedSessionFixture.h"

#include <gtest/gtest.h>

namespace {

using SessionStepTravelTest = SpaceTest::ConnectedSessionFixture;

}  // namespace

TEST_F(SessionStepTravelTest, TravelStatesByTheTable)
{
    struct Case {
        int32_t state;
        bool warpEngaged, inWarp, inTransition, settled;
    };
    // In transition and settled are not opposites: states 3 and 4 are both at once, while 1, 2 and
    // 5 are neither. Being engaged and being in warp differ too, since 4 is in warp without being
    // engaged.
    const Case cases[] = {
        {0, false, false, false, true}, {1, true, false, false, false}, {2, true, false, false, false},
        {3, true, true, true, true},    {4, false, true, true, true},   {5, true, true, false, false},
        {6, false, false, true, false},
    };
    // The rows run on one session, so state 6 from the last row is still set when the connection
    // drops below, and the refused change to 1 must leave it there.
    for (const Case& c : cases) {
        view->Step().SetTravelState(c.state);
        EXPECT_EQ(view->Step().GetTravelState(), c.state);
        EXPECT_EQ(view->IsWarpEngaged(), c.warpEngaged) << c.state;
        EXPECT_EQ(view->Place().IsInWarp(), c.inWarp) << c.state;
        EXPECT_EQ(view->Step().IsInTransition(), c.inTransition) << c.state;
        EXPECT_EQ(view->Step().IsSettled(), c.settled) << c.state;
    }
    view->Step().SetGameConnected(false);
    view->Step().SetTravelState(1);
    EXPECT_EQ(view->Step().GetTravelState(), 6) << "no change while the connection is down";
}

TEST_F(SessionStepTravelTest, AScreenCloseDuringATransitionWaitsForItsEnd)
{
    for (const int32_t state : {3, 4, 6}) {
        view->Step().SetTravelState(state);
        timers.screenCloseDeferred = true;
        // This goes from one transition state to another, 3 or 4 to 6 and 6 to 3, so the deferred
        // close must outlive it; state 0 is outside a transition and releases it.
        view->Step().SetTravelState(state == 6 ? 3 : 6);
        EXPECT_TRUE(timers.screenCloseDeferred) << state;
        view->Step().SetTravelState(0);
        EXPECT_FALSE(timers.screenCloseDeferred) << state;
    }
}
