/*
 * Checks how one sample of the player's input becomes ship controls and what of it goes out to the
 * server. Each test fills HeldInput, passes its snapshot to the view's SampleControls, then reads
 * the resulting control flags and use bytes and the movement reports in the outbox. The autopilot
 * decides between them: it is looked up through its service slot, holds the reports back while it
 * flies, and is reset by a steering key. Some tests therefore install an autopilot of their own,
 * while the last autopilot test uses the one a view installs for itself.
 */
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "net/MovementReport.h"
#include "protocol/roles/ShipClient.h"
#include "space/ShipAutopilot.h"
#include "space/ships/AutopilotPair.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace FilePlayerFlightSamplingTest {
namespace {

// The session's control outbox, as the client takes the records from it.
struct RecordingSender {
    std::vector<MovementReport> sent;
};

// Held key actions, focus and pointer from fields, sampled the way the client does.
class HeldInput {
public:
    // Builds a new snapshot from the fields on each call, so a key taken out of the set is simply
    // absent from the next sample and needs no release step.
    ControlSnapshot Snapshot() const
    {
        ControlSnapshot snapshot;
        for (int32_t action : held)
            snapshot.Hold(action);
        snapshot.pointerInWindow = pointerInside;
        snapshot.pointerX = pointerX;
        snapshot.pointerY = pointerY;
        return snapshot;
    }

    std::set<int32_t> held;
    // The pointer starts outside the window and far from its edges, so the key tests are not
    // disturbed by edge scrolling.
    bool pointerInside = false;
    int32_t pointerX = 500, pointerY = 400;
};

// Starts engaged and counts the resets. Reset also disengages it, as a real one would be, so an
// instance that was reset once no longer stands for a flying ship.
class RecordingAutopilot : public ShipAutopilot {
public:
    bool IsEngaged() const override { return engaged; }
    void Reset() override
    {
        engaged = false;
        ++resets;
    }

    bool engaged = true;
    int resets = 0;
};

class PlayerFlightSamplingTest : public ::testing::Test {
protected:
    std::unique_ptr<ArenaView> MakeView() { return std::make_unique<ArenaView>(kView, ArenaView::Collaborators{.controlOutbox = &sender.sent}); }

    static constexpr Brisk::Rect kView{0, 0, 1024, 768};
    RecordingSender sender;
    HeldInput input;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    // Declared last because it is given the address of the outbox and finds the client through its
    // slot: both must exist before it is built and outlive it.
    std::unique_ptr<ArenaView> view = MakeView();
};

}  // namespace

TEST_F(PlayerFlightSamplingTest, HeldKeysFlyTheShip)
{
    // Who holds the keyboard (the chat line, Alt, a screen's field) is read by the
    // client through its windows: tests/shell/input/SessionInputTest.cpp.
    struct Case {
        const char* name;
        std::set<int32_t> held;
        uint8_t flags;
    };
    const std::vector<Case> cases = {
        {"thrust and turn left", {PlayerFlight::kActionThrust, PlayerFlight::kActionTurnLeft},
         ShipControls::kThrust | ShipControls::kTurnLeft},
        {"reverse, turbo, turn right", {PlayerFlight::kActionReverse, PlayerFlight::kActionTurbo, PlayerFlight::kActionTurnRight},
         ShipControls::kReverse | ShipControls::kTurbo | ShipControls::kTurnRight},
    };
    for (const Case& c : cases) {
        // A fresh view starts with no controls held, so each case is a change of flags and gives
        // exactly one report. With the old view, flags left from the case before would be what the
        // new ones are compared with.
        view = MakeView();
        sender.sent.clear();
        input.held = c.held;
        view->Flight().SampleControls(input.Snapshot());
        EXPECT_EQ(view->Flight().GetControls().flags, c.flags) << c.name;
        ASSERT_EQ(sender.sent.size(), 1u) << c.name;
        EXPECT_EQ(sender.sent[0].controlBits, c.flags) << c.name;
    }
}

TEST_F(PlayerFlightSamplingTest, TheThirdSlotKeyUsesTheFirstSlotOnAShipWithFewWeapons)
{
    KvTest::ShipRecordOnly shipClient;
    Brisk::ScopedService<ShipClient> installedShipClient{shipClient};
    struct Case {
        std::vector<ClientShip::Equipment> modules;
        uint8_t use1, use3;
    };
    // With no module or one, the third slot key sets use1 and leaves use3 at 0; with two modules
    // it sets use3 instead. The record is changed between samples of the same view, so the module
    // count has to be read at each sample.
    const std::vector<Case> cases = {
        {{}, 1, 0},
        {{{11, 1}}, 1, 0},
        {{{11, 1}, {12, 1}}, 0, 1},
    };
    input.held = {PlayerFlight::kActionSlot3};
    for (const Case& c : cases) {
        shipClient.record.SetModules(c.modules);
        view->Flight().SampleControls(input.Snapshot());
        EXPECT_EQ(view->Flight().GetControls().use1, c.use1) << c.modules.size();
        EXPECT_EQ(view->Flight().GetControls().use3, c.use3) << c.modules.size();
    }
    // Use flags alone are not a change worth sending.
    EXPECT_TRUE(sender.sent.empty());
    // The record still has the two modules of the last case here.
    input.held = {PlayerFlight::kActionSlot2};
    view->Flight().SampleControls(input.Snapshot());
    EXPECT_EQ(view->Flight().GetControls().use2, 1);
    EXPECT_TRUE(sender.sent.empty());
}

TEST_F(PlayerFlightSamplingTest, OnlyASteeringKeyTakesTheShipBackFromTheAutopilot)
{
    struct Case {
        int32_t action;
        bool resets;
    };
    const std::vector<Case> cases = {
        {PlayerFlight::kActionTurbo, false}, {PlayerFlight::kActionSlot1, false},   {PlayerFlight::kActionSlot2, false},
        {PlayerFlight::kActionThrust, true}, {PlayerFlight::kActionTurnLeft, true}, {PlayerFlight::kActionTurnRight, true},
        {PlayerFlight::kActionReverse, true},
    };
    for (const Case& c : cases) {
        // New for each action, so every case meets an engaged autopilot with 0 resets. One
        // instance shared by the cases would add its counts up and stay disengaged after the first
        // steering key.
        RecordingAutopilot autopilot;
        Brisk::ScopedService<ShipAutopilot> installedAutopilot{autopilot};
        input.held = {c.action};
        view->Flight().SampleControls(input.Snapshot());
        EXPECT_EQ(autopilot.resets, c.resets ? 1 : 0) << c.action;
        // Holds for the steering keys too: the sample that resets the autopilot sends no report
        // itself.
        EXPECT_TRUE(sender.sent.empty()) << c.action;
    }
}

TEST_F(PlayerFlightSamplingTest, ASteeringKeyEndsTheActiveCourseAndTheOtherRecordKeepsIt)
{
    // The pair is itself a ShipAutopilot and takes the slot from the view's own, so the sampling
    // acts on the object this test looks into.
    AutopilotPair autopilots;
    Brisk::ScopedService<ShipAutopilot> installedAutopilot{autopilots};
    autopilots.Active().GoToPoint(3000.0f, -200.0f, AutopilotPointOrder{});

    input.held = {PlayerFlight::kActionTurbo};
    view->Flight().SampleControls(input.Snapshot());
    EXPECT_TRUE(autopilots.Active().IsEngaged());
    EXPECT_TRUE(sender.sent.empty());

    // After this key the active record is idle and the course sits in the other one. The pair
    // keeps it there with its aim point, which is what the swap below relies on.
    input.held = {PlayerFlight::kActionTurnLeft};
    view->Flight().SampleControls(input.Snapshot());
    EXPECT_FALSE(autopilots.Active().IsEngaged());
    EXPECT_FALSE(autopilots.Active().IsFlying());
    // Swapping to the other record brings the given-up course back.
    autopilots.Swap();
    EXPECT_TRUE(autopilots.IsEngaged());
    EXPECT_TRUE(autopilots.Active().IsFlying());
    EXPECT_EQ(autopilots.Active().GetAimPoint().x, 3000.0f);
    EXPECT_EQ(autopilots.Active().GetAimPoint().y, -200.0f);

    // Once nothing flies, the sampled keys reach the server again.
    autopilots.Active().Reset();
    // The input is still the turn-left key. What changed is the autopilot: the swap had set a
    // course flying again, and it must be reset before the keys get through.
    view->Flight().SampleControls(input.Snapshot());
    EXPECT_FALSE(sender.sent.empty());
}

TEST_F(PlayerFlightSamplingTest, TheSessionFliesWithItsOwnAutopilotForItsLife)
{
    AutopilotPair& autopilots = view->GetAutopilot();
    EXPECT_EQ(Brisk::ServiceSlot<ShipAutopilot>::Get(), &autopilots);
    autopilots.Active().GoToPoint(3000.0f, -200.0f, AutopilotPointOrder{});

    input.held = {PlayerFlight::kActionTurbo};
    view->Flight().SampleControls(input.Snapshot());
    EXPECT_TRUE(sender.sent.empty()) << "the course holds the keys back";
    input.held = {PlayerFlight::kActionThrust};
    view->Flight().SampleControls(input.Snapshot());
    EXPECT_FALSE(autopilots.Active().IsEngaged()) << "a steering key takes the ship back";
    EXPECT_TRUE(autopilots.Other().IsFlying());

    // A session made before the old one goes keeps its own installed.
    std::unique_ptr<ArenaView> next = MakeView();
    // The newer view has already put its autopilot in the slot, so the older one's end must leave
    // the slot alone. Clearing it regardless would leave the running session without an autopilot.
    view.reset();
    EXPECT_EQ(Brisk::ServiceSlot<ShipAutopilot>::Get(), &next->GetAutopilot());
    next.reset();
    EXPECT_EQ(Brisk::ServiceSlot<ShipAutopilot>::Get(), nullptr);
}

TEST_F(PlayerFlightSamplingTest, AnObserverScrollsWithThePointerAtTheWindowEdges)
{
    struct Case {
        bool observer, inside;
        int32_t x, y;
        uint8_t flags;
    };
    // In the 1024 by 768 view the side bands are 4 pixels wide and the top and bottom bands 3: x
    // 1020 and y 765 scroll, 1019 and 764 do not, and likewise 3 and 2 against 4 and 3. A corner
    // sets two flags. Left of the window, x -5 still turns left, but y -1 above it gives no
    // thrust.
    const std::vector<Case> cases = {
        {true, true, 1020, 765, ShipControls::kTurnRight | ShipControls::kReverse},
        {true, true, 1019, 764, 0},
        {true, true, 3, 2, ShipControls::kTurnLeft | ShipControls::kThrust},
        {true, true, 4, 3, 0},
        {true, true, -5, -1, ShipControls::kTurnLeft},
        {true, false, 0, 0, 0},
        {false, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        client.editorOrObserver = c.observer;
        input.pointerInside = c.inside;
        input.pointerX = c.x;
        input.pointerY = c.y;
        view->Flight().SampleControls(input.Snapshot());
        EXPECT_EQ(view->Flight().GetControls().flags, c.flags) << c.x << ", " << c.y;
    }
}

}  // namespace FilePlayerFlightSamplingTest
