/*
 * Checks how the player's controls become movement reports: which changes are sent, how a budget
 * limits them, when the heartbeat sends by itself, and how Enter Mode and warp travel are carried.
 * Tests drive the Flight part of an ArenaView and read the reports from the vector handed to it as
 * control outbox. The outcome also depends on the view's duel, docking and travel state and on the
 * installed observer and client services, so tests set those before sending.
 */
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"

#include "engine/core/ServiceSlot.h"
#include "net/MovementReport.h"
#include "space/ObserverView.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"

namespace FilePlayerFlightControlsTest {
namespace {

// The session's control outbox, as the client takes the records from it.
struct RecordingSender {
    std::vector<MovementReport> sent;
};

class SpectatorView : public ObserverView {
public:
    bool IsObserverMode() const override { return true; }
    bool ShowsSpectatorView() const override { return true; }
};

class PlayerFlightControlsTest : public ::testing::Test {
protected:
    GObj& AddShip()
    {
        auto* ship = new GObj;
        ship->SetPosition(100.0f, -50.0f);
        // The fraction shows that a report carries the heading cut to 127 and not rounded to 128.
        ship->SetHeading(127.9f, false);
        view->World().SetPlayerShip(ship);
        return *ship;
    }

    std::unique_ptr<ArenaView> MakeView() { return std::make_unique<ArenaView>(kView, ArenaView::Collaborators{.controlOutbox = &sender.sent}); }

    static constexpr Brisk::Rect kView{0, 0, 1024, 768};
    RecordingSender sender;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    // Declared last because MakeView needs the outbox and the client service in place; the view is
    // also destroyed first, while both still exist.
    std::unique_ptr<ArenaView> view = MakeView();
};

}  // namespace

TEST_F(PlayerFlightControlsTest, AChangeOfTheUseFlagsAloneIsNotSent)
{
    view->Flight().GetControls().use1 = 1;
    view->Flight().SendControlsIfChanged();
    EXPECT_TRUE(sender.sent.empty());
    view->Flight().GetControls().flags = ShipControls::kThrust | ShipControls::kTurnLeft;
    view->Flight().SendControlsIfChanged();
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].controlBits, ShipControls::kThrust | ShipControls::kTurnLeft);
    EXPECT_TRUE(sender.sent[0].notSettled);
    // The flags are compared with those last sent, so a repeat without a change adds no report.
    view->Flight().SendControlsIfChanged();
    EXPECT_EQ(sender.sent.size(), 1u);
}

TEST_F(PlayerFlightControlsTest, TheBudgetAllowsABurstOf24AndThenTwelveASecond)
{
    int sends = 0;
    for (int i = 0; i < 100; ++i) {
        // The flags alternate so that every attempt has a change to send and only the budget can
        // hold it back.
        view->Flight().GetControls().flags = (i % 2) ? ShipControls::kThrust : ShipControls::kReverse;
        const size_t before = sender.sent.size();
        view->Flight().SendControlsIfChanged();
        sends += static_cast<int>(sender.sent.size() - before);
    }
    // Sending stops once the budget is below zero: 2.0 lasts 24 sends and one more.
    EXPECT_EQ(sends, 25);
    // At 1/12 a send, 24 sends bring the budget to about 0, the 25th takes it to about -0.083, and
    // the remaining 75 attempts are refused.
    EXPECT_LT(view->Flight().GetSendBudget(), 0.0);

    // A second of refill at 100 steps pays for twelve sends (the heartbeat's own
    // sends included).
    sender.sent.clear();
    for (int i = 0; i < 100; ++i) {
        view->Flight().SendControlHeartbeat(0.01);
        view->Flight().GetControls().flags = (i % 2) ? ShipControls::kThrust : ShipControls::kReverse;
        view->Flight().SendControlsIfChanged();
    }
    // One second refills 1.0, or twelve sends at 1/12; the debt left from the burst and rounding
    // can shift the count by one.
    EXPECT_GE(sender.sent.size(), 11u);
    EXPECT_LE(sender.sent.size(), 13u);

    for (int i = 0; i < 1000; ++i)
        view->Flight().SendControlHeartbeat(0.0);
    // Ten seconds at once would pay for about 120 sends; the cap keeps an idle spell from saving
    // up a longer burst.
    view->Flight().SendControlHeartbeat(10.0);
    EXPECT_LE(view->Flight().GetSendBudget(), PlayerFlight::kSendBudgetLimit);
}

TEST_F(PlayerFlightControlsTest, TheHeartbeatIsFastForAnActivePlayerOnly)
{
    struct Case {
        const char* name;
        bool docked, spectator;
        size_t sendsInTwoSeconds, sendsOneStepLater;
    };
    // Steps of 1/8 s: a heartbeat is due once the timer is strictly past its interval.
    const std::vector<Case> cases = {
        {"active", false, false, 5, 5},
        {"docked", true, false, 0, 1},
        {"spectating", false, true, 0, 1},
    };
    for (const Case& c : cases) {
        // A new view starts each case with a fresh timer and budget, and it writes to the same
        // outbox.
        view = MakeView();
        sender.sent.clear();
        SpectatorView spectatorView;
        std::unique_ptr<Brisk::ScopedService<ObserverView>> installed;
        if (c.spectator)
            installed = std::make_unique<Brisk::ScopedService<ObserverView>>(spectatorView);
        view->Place().SetDockedScreenUp(c.docked);
        // Sixteen steps make exactly 2.0 s. The active player sends on every third step, at 0.375
        // s, because 0.25 s is not yet enough: steps 3, 6, 9, 12 and 15 give five, and step 17
        // adds none. The slow heartbeat is not due at 2.0 s but is at 2.125 s.
        for (int i = 0; i < 16; ++i)
            view->Flight().SendControlHeartbeat(0.125);
        EXPECT_EQ(sender.sent.size(), c.sendsInTwoSeconds) << c.name;
        view->Flight().SendControlHeartbeat(0.125);
        EXPECT_EQ(sender.sent.size(), c.sendsOneStepLater) << c.name;
    }
}

TEST_F(PlayerFlightControlsTest, ABoostChangeSendsAtTheNextHeartbeat)
{
    view->Flight().OnBoostChanged();
    // No time passes in this call, so only the boost change can cause the report.
    view->Flight().SendControlHeartbeat(0.0);
    EXPECT_EQ(sender.sent.size(), 1u);
}

TEST_F(PlayerFlightControlsTest, EnterModeIsReportedOffDuringADuelOrWhileBlocked)
{
    AddShip();
    view->Flight().SetEnterMode(true);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].controlBits, ShipControls::kEnterMode);
    EXPECT_EQ(sender.sent[0].stateBits, 0x04);
    EXPECT_EQ(sender.sent[0].heading, 127);
    EXPECT_FLOAT_EQ(sender.sent[0].x, 100.0f);
    EXPECT_FLOAT_EQ(sender.sent[0].y, -50.0f);
    view->Flight().SetEnterMode(true);
    EXPECT_EQ(sender.sent.size(), 1u);

    struct Case {
        bool dueling, blocked;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        if (c.dueling)
            view->Condition().StartDuel(5);
        else
            view->Condition().EndDuel();
        view->Flight().SetEnterBlocked(c.blocked);
        EXPECT_FALSE(view->Flight().IsEnterModeOn());
        EXPECT_EQ(view->Flight().GetSentControlBits() & ShipControls::kEnterMode, 0);
        EXPECT_EQ(view->Flight().GetShipStateBits(), 0);
    }
    view->Condition().EndDuel();
    view->Flight().SetEnterBlocked(false);
    // A duel or a block only masks the mode: the player's choice is kept and shows again once both
    // are lifted, with no new SetEnterMode call.
    EXPECT_TRUE(view->Flight().IsEnterModeOn());
    view->Flight().GetControls().Clear();
    EXPECT_TRUE(view->Flight().IsEnterModeOn());
    view->Flight().SetEnterMode(false);
    // Just the two switches were sent; the duel, the block and clearing the controls added no
    // report of their own.
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[1].controlBits, 0);
}

// A ship that notes each move and whether Enter Mode was on for it.
class MoveCounter : public GObj {
public:
    explicit MoveCounter(const ArenaView& view) : view_(view) {}
    // The mode is noted during the move because a pulse is already over when SetEnterMode returns.
    void Move() override { enterModeAtMove.push_back(view_.Flight().IsEnterModeOn()); }

    std::vector<bool> enterModeAtMove;

private:
    const ArenaView& view_;
};

// Each switch clears the client's request timer; a player's ship keeps Enter Mode,
// while the editor's and the observer's ship enters in one move and drops it again.
TEST_F(PlayerFlightControlsTest, EnterModeIsAPulseForTheEditorAndTheObserver)
{
    auto* ship = new MoveCounter(*view);
    view->World().SetPlayerShip(ship);
    view->World().AddObject(ship);
    view->Flight().SetEnterMode(true);
    EXPECT_TRUE(view->Flight().IsEnterModeOn());
    EXPECT_TRUE(ship->enterModeAtMove.empty());
    EXPECT_EQ(client.stateTimerValues, (std::vector<int32_t>{0}));
    // Switched off first, since switching on a mode that is already on would send nothing.
    view->Flight().SetEnterMode(false);
    sender.sent.clear();
    client.stateTimerValues.clear();

    client.editorOrObserver = true;
    view->Flight().SetEnterMode(true);
    EXPECT_EQ(ship->enterModeAtMove, (std::vector<bool>{true}));
    EXPECT_FALSE(view->Flight().IsEnterModeOn());
    // A single call sends two reports, on and then off, and clears the request timer once for
    // each.
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].controlBits, ShipControls::kEnterMode);
    EXPECT_EQ(sender.sent[1].controlBits, 0);
    EXPECT_EQ(client.stateTimerValues, (std::vector<int32_t>{0, 0}));
}

TEST_F(PlayerFlightControlsTest, WarpTravelIsCarriedInTheControlByte)
{
    struct Case {
        int32_t state;
        bool warp, notSettled;
    };
    AddShip();
    // The warp bit and notSettled are independent: state 3 is in warp but settled, and state 6 is
    // unsettled without warp.
    const std::vector<Case> cases = {{0, false, false}, {1, true, true}, {2, true, true}, {3, true, false},
                                      {4, false, false}, {5, true, true}, {6, false, true}};
    view->Step().SetGameConnected(true);
    for (const Case& c : cases) {
        view->Step().SetTravelState(c.state);
        view->Flight().SendControlState();
        EXPECT_EQ((sender.sent.back().controlBits & 0x02) != 0, c.warp) << c.state;
        EXPECT_EQ(sender.sent.back().notSettled, c.notSettled) << c.state;
    }
}

}  // namespace FilePlayerFlightControlsTest
