// The session's fixed step, flight, energy, shields and duels, driven through the
// real session with the client's ship record and the request channel recorded.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionAdapter.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/records/ClientShip.h"
#include "net/GameRequestType.h"
#include "protocol/roles/ShipClient.h"
#include "space/ObserverView.h"
#include "space/ships/GPlayerShip.h"
#include "space/terrain/TerrainTileCache.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"
#include "ui/widgets/AreYouSureWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"

namespace {

// Once installed in the ObserverView slot, it makes the session answer as in the spectator view,
// without a real observer screen.
class SpectatorView : public ObserverView {
public:
    bool IsObserverMode() const override { return true; }
    bool ShowsSpectatorView() const override { return true; }
};

// Many tests step by 0.25 s, the longest step the session takes. It is exact in binary, so sums
// have no rounding error and a limit falls on a known step: a timer that must pass 8 s stands at
// 8.0 after 32 steps and fires on the 33rd.
class SessionStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ships.record.SetModel(1);
        // Past the slow start after a hull change, so thrust follows the keys alone.
        ships.record.SetModeLevel(3.0f);
        // Without this the steps run little more than the connection watch. It applies to the
        // present view alone, so a test that builds another view and needs the world to run has to
        // call it again.
        view->Step().SetGameConnected(true);
    }

    // Makes a plain object the player's ship. A test that wants the world itself to move it also
    // calls AddObject.
    GObj& AddShip(float x = 0.0f, float y = 0.0f)
    {
        auto* ship = new GObj;
        ship->SetPosition(x, y);
        view->World().SetPlayerShip(ship);
        return *ship;
    }
    // The request types the channel saw, in order.
    std::vector<uint16_t> SentTypes() const
    {
        // The request type is in bytes 2 and 3 of a frame, low byte first: 0x34, 0x12 reads as
        // 0x1234. A frame must have at least four bytes for this.
        std::vector<uint16_t> types;
        for (const std::vector<uint8_t>& frame : channel.frames)
            types.push_back(uint16_t(frame[2] | frame[3] << 8));
        return types;
    }
    // Counts over everything recorded since the frames were last cleared, not since the last call.
    size_t Count(GameRequest type) const
    {
        size_t count = 0;
        for (uint16_t sent : SentTypes())
            count += sent == uint16_t(type);
        return count;
    }
    // Takes no new input between the steps, so the snapshot last given to TakeInput stays in force
    // for all of them.
    void Steps(int count, double dt)
    {
        for (int i = 0; i < count; ++i)
            view->Step().FixedStep(dt);
    }

    static constexpr Brisk::Rect kView{0, 0, 1024, 768};
    std::vector<MovementReport> outbox;
    // Lives outside the view, which gets its address. Counts and flags kept here survive when a
    // test replaces the view, while those inside the view start again.
    SessionTimers timers;
    ProtocolTest::RecordingChannel channel;
    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> installedShips{ships};
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    // Built after the outbox, the timers and the installed services, and destroyed before them,
    // because it holds pointers to the first two and reaches the others through their slots.
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(
        kView, ArenaView::Collaborators{.controlOutbox = &outbox, .timers = &timers});
};

}  // namespace

TEST_F(SessionStepTest, AStepIsAtMostAQuarterSecond)
{
    for (const double dt : {0.01, 0.25, 1.0, 30.0}) {
        view->Step().FixedStep(dt);
        // A step of exactly 0.25 passes unchanged; 1.0 and 30.0 are both cut to 0.25, so a long
        // stall does not throw the world forward in one leap.
        EXPECT_DOUBLE_EQ(view->Step().GetStepSeconds(), dt > 0.25 ? 0.25 : dt) << dt;
    }
}

TEST_F(SessionStepTest, WithTheConnectionDownOnlyTheConnectionWatchRuns)
{
    GObj& ship = AddShip();
    view->World().AddObject(&ship);
    ship.SetVelocity(100.0f, 0.0f);
    view->Step().SetGameConnected(false);
    ControlSnapshot thrust;
    thrust.Hold(PlayerFlight::kActionThrust);
    view->Step().TakeInput(thrust);
    // Drops whatever was reported up to now, so that the check for an empty outbox covers just the
    // time without the connection.
    outbox.clear();
    // 60 s exactly: no prompt yet; the next quarter passes 60 and starts the count again.
    Steps(240, 0.25);
    // 240 steps of 0.25 s are exactly 60.0, and the limit must be passed, not reached.
    EXPECT_DOUBLE_EQ(timers.connectionLostTimer, 60.0);
    view->Step().FixedStep(0.25);
    // The owner's clock ran as long, and the frame's steps are over.
    thrust.seconds = 60.25;
    view->Step().TakeInput(thrust);
    view->Flight().ReportControls();
    EXPECT_DOUBLE_EQ(timers.connectionLostTimer, 0.0);
    EXPECT_FLOAT_EQ(ship.GetX(), 0.0f) << "the world stands still";
    EXPECT_TRUE(outbox.empty()) << "no heartbeat without the connection";
    EXPECT_TRUE(channel.frames.empty());
    EXPECT_EQ(client.timeSyncs, 0);

    // No input is taken after the reconnect. The thrust found below comes from the snapshot given
    // while the connection was down, which the steps sample again.
    view->Step().SetGameConnected(true);
    Steps(2, 0.25);
    view->Flight().ReportControls();
    EXPECT_FALSE(outbox.empty()) << "the heartbeat";
    EXPECT_NE(ship.GetX(), 0.0f) << "the world moves again";
    EXPECT_TRUE(view->Flight().GetControls().Has(ShipControls::kThrust)) << "sampled again from the owner's input";
}

TEST_F(SessionStepTest, TimeSyncsComeEveryTwoSecondsRightAfterTheLogInThenEvery18Point3)
{
    struct Case {
        double sinceLogin;
        int steps;
        int syncs;
    };
    // 0.25 s steps: more than 2.0 s takes 9 steps; more than 18.3 s takes 74.
    const Case cases[] = {{10.0, 8, 0}, {10.0, 9, 1}, {10.0, 18, 2}, {1000.0, 73, 0}, {1000.0, 74, 1}};
    for (const Case& c : cases) {
        // A new view starts the sync count from 0. Carried over, the 2 s left from an earlier case
        // would push the 73 steps, 18.25 s, past 18.3 and give a sync where none is expected.
        view = std::make_unique<ArenaView>(kView, ArenaView::Collaborators{.controlOutbox = &outbox, .timers = &timers});
        view->Step().SetGameConnected(true);
        client.timeSyncs = 0;
        client.sinceLogin = c.sinceLogin;
        Steps(c.steps, 0.25);
        EXPECT_EQ(client.timeSyncs, c.syncs) << c.sinceLogin << " s after the log-in, " << c.steps << " steps";
    }
}

TEST_F(SessionStepTest, TheWorldIsDrawnOnceAShipExistsAndTheGateOpened)
{
    EXPECT_TRUE(view->Step().IsDrawBlocked());
    AddShip();
    EXPECT_TRUE(view->Step().IsDrawBlocked()) << "the gate opens only with the step";
    // 20 steps make 5.0 s, which is not yet past the limit; the step of 0.01 s after them is
    // enough to open the gate.
    Steps(20, 0.25);
    EXPECT_TRUE(view->Step().IsDrawBlocked()) << "5 s exactly is not past the gate";
    view->Step().FixedStep(0.01);
    EXPECT_FALSE(view->Step().IsDrawBlocked());
    EXPECT_TRUE(timers.worldDrawEnabled) << "kept for the next session";
}

TEST_F(SessionStepTest, AnEngineStopClearsThrustAndTurboAndAForcedTurnTurnsLeft)
{
    AddShip();
    ControlSnapshot input;
    input.Hold(PlayerFlight::kActionThrust);
    input.Hold(PlayerFlight::kActionTurbo);
    input.Hold(PlayerFlight::kActionTurnRight);
    view->Step().TakeInput(input);
    // Both times are longer than the first step of 0.1 s, so the stop and the turn are still
    // running when the controls are read. The forced left turn replaces the held right turn
    // instead of joining it.
    view->Flight().SetEngineStopTime(0.5f);
    view->Flight().SetForcedTurnTime(0.5f);
    view->Step().FixedStep(0.1);
    const ShipControls& controls = view->Flight().GetControls();
    EXPECT_FALSE(controls.Has(ShipControls::kThrust));
    EXPECT_FALSE(controls.Has(ShipControls::kTurbo)) << "Turbo goes with the thrust";
    EXPECT_TRUE(controls.Has(ShipControls::kTurnLeft));
    EXPECT_FALSE(controls.Has(ShipControls::kTurnRight));
    // The level is still the one from SetUp, so the missing thrust is due to the engine stop and
    // not to the slow start.
    EXPECT_FLOAT_EQ(ships.record.GetModeLevel(), 3.0f);
    // Makes 0.7 s in all, past the 0.5 s stop. The keys are sampled again in each step, so thrust
    // and turbo return without a new TakeInput.
    Steps(6, 0.1);
    EXPECT_TRUE(view->Flight().GetControls().Has(ShipControls::kThrust)) << "the stop ran out";
    EXPECT_TRUE(view->Flight().GetControls().Has(ShipControls::kTurbo));
}

TEST_F(SessionStepTest, ThrustIsPaidWithEnergyAndDroppedWhenItCannotBe)
{
    GObj& ship = AddShip();
    // Energy for one step of thrust: the thrust power times 0.2, times the 0.1 s passed to
    // InSpaceStep below.
    const float cost = view->Condition().GetThrustPower(true) * 0.2f * 0.1f;
    ASSERT_GT(cost, 0.0f);
    struct Case {
        uint8_t flags;
        float energy;
        float after;
        bool moves;
    };
    // Reverse costs three quarters of forward thrust. In the last case half the cost is in store:
    // nothing is taken, the ship stays where it is, and the flags are cleared instead of a weaker
    // thrust being given.
    const Case cases[] = {
        {ShipControls::kThrust, 1000.0f, 1000.0f - cost, true},
        {ShipControls::kReverse, 1000.0f, 1000.0f - cost * 0.75f, true},
        // Exactly enough: the thrust happens and energy reaches 0.
        {ShipControls::kThrust, cost, 0.0f, true},
        {ShipControls::kThrust | ShipControls::kTurbo, cost * 0.5f, cost * 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        ship.SetPosition(0.0f, 0.0f);
        ship.SetVelocity(0.0f, 0.0f);
        view->Condition().SetEnergy(c.energy);
        // The flags are set by hand and InSpaceStep is called directly, because FixedStep would
        // sample the taken input again and overwrite them.
        view->Flight().GetControls().flags = c.flags;
        view->Flight().InSpaceStep(0.1);
        EXPECT_NEAR(view->Condition().GetEnergy(), c.after, 1e-3f);
        EXPECT_EQ(ship.GetVelocity().x != 0.0f || ship.GetVelocity().y != 0.0f, c.moves);
        if (!c.moves)
            EXPECT_EQ(view->Flight().GetControls().flags, 0) << "thrust, reverse and turbo dropped for the step";
    }
}

TEST_F(SessionStepTest, EnergyIsClampedAndFullInTheSpectatorView)
{
    struct Case {
        float value;
        float energy;
        int32_t bar;
    };
    // Energy is held between 0 and the ship's maximum, 1000.72 with this record. The bar shows it
    // rounded to the nearest whole number: 500.4 gives 500, 500.5 gives 501 and the maximum gives
    // 1001.
    const Case cases[] = {{-5.0f, 0.0f, 0}, {500.4f, 500.4f, 500}, {500.5f, 500.5f, 501}, {5000.0f, 1000.72f, 1001}};
    for (const Case& c : cases) {
        view->Condition().SetEnergy(c.value);
        EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), c.energy) << c.value;
        EXPECT_EQ(view->Condition().GetEnergyBar().value, c.bar) << c.value;
    }
    SpectatorView spectator;
    Brisk::ScopedService<ObserverView> installed(spectator);
    // In the spectator view both a low value and a clear leave the energy at its maximum, so
    // neither path may write the value straight through.
    view->Condition().SetEnergy(10.0f);
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), view->Condition().GetMaxEnergy());
    view->Messages().ClearEnergy();
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), view->Condition().GetMaxEnergy());
}

TEST_F(SessionStepTest, ShieldValuesNearTheUnchangedMarkerChangeNothing)
{
    GObj& ship = AddShip();
    view->Condition().SetShields(1234.0f, false);
    struct Case {
        float value;
        bool noUpdate;
        float shields;
    };
    // The cases share one state and depend on their order. 1234 survives the values from -4239 to
    // -4235, which mean unchanged; -4240 lies outside that band and is clamped like any negative
    // value to 0. That 0 then stays because 800 comes with noUpdate set, and a tiny remainder such
    // as 0.0000005 is cut to 0 as well.
    const Case cases[] = {
        {-4237.0f, false, 1234.0f}, {-4239.0f, false, 1234.0f}, {-4235.0f, false, 1234.0f},
        {-4240.0f, false, 0.0f},    {800.0f, true, 0.0f},       {0.0000005f, false, 0.0f},
        {800.7f, false, 800.7f},
    };
    for (const Case& c : cases) {
        view->Condition().SetShields(c.value, c.noUpdate);
        EXPECT_FLOAT_EQ(view->Condition().GetShields(false), c.shields) << c.value;
        // The ship object carries its own copy of the shields, which must follow each change.
        EXPECT_FLOAT_EQ(ship.State().health, c.shields) << c.value;
    }
    // The shown number drops the fraction, 800.7 to 800, where the energy bar would round it up.
    EXPECT_EQ(view->Condition().GetShownShields(), 800);
}

// A hit never lowers the shields itself: the server's shield updates do.
TEST_F(SessionStepTest, AHitLeavesTheShieldsToTheServer)
{
    AddShip();
    view->Condition().SetShields(500.0f, false);
    // Dividing by the damage factor cancels the one applied inside, so the hit counts as 60
    // whatever the factor is.
    view->Condition().TakeDamage(60.0f / view->Condition().GetDamageFactor(), 77, 0);
    EXPECT_FLOAT_EQ(view->Condition().GetShields(false), 500.0f);
}

// A hit above 500 (after the damage factor) shakes the player's ship; a lighter one
// does not.
TEST_F(SessionStepTest, HeavyHitsShakeThePlayersShip)
{
    // A GPlayerShip instead of the plain object from AddShip, because the shaking is a state of
    // that class.
    auto* ship = new GPlayerShip;
    view->World().SetPlayerShip(ship);
    view->Condition().SetShields(50000.0f, false);
    view->Condition().TakeDamage(490.0f / view->Condition().GetDamageFactor(), 77, 0);
    EXPECT_FALSE(ship->IsShaking());
    view->Condition().TakeDamage(520.0f / view->Condition().GetDamageFactor(), 77, 0);
    EXPECT_TRUE(ship->IsShaking());
}

TEST_F(SessionStepTest, DamageIsIgnoredWhileTravellingAndQueuedForKind13)
{
    AddShip();
    view->Condition().SetShields(5000.0f, false);
    view->Condition().SetEnergy(1000.0f);
    // With this travel state set, the hit is dropped whole: it is neither queued nor paid for in
    // energy.
    view->Step().SetTravelState(3);
    view->Condition().TakeDamage(100.0f, 5, 13);
    EXPECT_TRUE(view->Condition().GetDamageQueue().empty());
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 1000.0f);
    view->Step().SetTravelState(0);
    view->Condition().TakeDamage(100.0f, 5, 13);
    view->Condition().TakeDamage(50.0f, 5, 13);
    const float factor = view->Condition().GetDamageFactor();
    // The queue is keyed by the source and adds up: hits of 100 and 50 from source 5 make one
    // entry of 150 times the factor. The energy falls at once by 0.2 of that sum, without waiting
    // for the flush.
    ASSERT_EQ(view->Condition().GetDamageQueue().size(), 1u);
    EXPECT_FLOAT_EQ(view->Condition().GetDamageQueue().at(5), 150.0f * factor);
    EXPECT_NEAR(view->Condition().GetEnergy(), 1000.0f - 150.0f * factor * 0.2f, 1e-3f);
    // A source with the protected bit set does not hurt outside U.N.-protected galaxies.
    view->Condition().TakeDamage(100.0f, 0x20000005, 13);
    EXPECT_EQ(view->Condition().GetDamageQueue().size(), 1u);

    // The half-second flush reports the queue as view requests and empties it.
    channel.frames.clear();
    // Three steps make 0.6 s, past the half second. The one source in the queue gives one request.
    Steps(3, 0.2);
    EXPECT_TRUE(view->Condition().GetDamageQueue().empty());
    EXPECT_EQ(Count(GameRequest::View), 1u);
}

TEST_F(SessionStepTest, BlastDamageFallsOffWithDistanceAndTheFirstFlagDecides)
{
    AddShip(0.0f, 0.0f);
    view->Condition().SetShields(100000.0f, false);
    struct Case {
        PlayerCondition::BlastFlags flags;
        float distance;
        float damage;  // before the damage factor
    };
    const float near = 90.0f;  // f = 0.5, w = 0.25
    // Where two flags are set, small wins over heavy and medium wins over heavy. Heavy alone has a
    // falloff of its own, 0.35 at this distance where the others have 0.25. At a distance of 180
    // nothing is left even of the huge blast.
    const Case cases[] = {
        {{.small = true}, near, 62.5f * 0.25f},
        {{.small = true, .heavy = true}, near, 62.5f * 0.25f},
        {{.heavy = true, .medium = true}, near, 368.0f * 0.25f},
        {{.heavy = true}, near, 1500.0f * 0.35f},
        {{.huge = true}, near, 2000.0f * 0.25f},
        {{.light = true}, near, 200.0f * 0.25f},
        {{.large = true}, near, 900.0f * 0.25f},
        {{.huge = true}, 180.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Filled up for each case so that the loss is measured from a known value and does not run
        // into the clamp at 0.
        view->Condition().SetEnergy(1000.0f);
        view->Condition().ApplyBlastDamage(0, 9, c.distance, 0.0f, c.flags);
        // Works the damage back from the energy lost, since a hit costs 0.2 of its damage after
        // the factor. A huge blast at 90 does 2000 * 0.25 = 500, so with a factor of 1 the energy
        // drops by 100 and 100 / 0.2 gives the 500 again.
        const float taken = (1000.0f - view->Condition().GetEnergy()) / 0.2f / view->Condition().GetDamageFactor();
        EXPECT_NEAR(taken, c.damage, 0.05f) << c.distance;
    }
}

TEST_F(SessionStepTest, ADuelRunsSixtySecondsOnItsOwnShieldPool)
{
    AddShip();
    view->World().SetPlayerShipId(3);
    view->Condition().SetShields(2000.0f, false);
    EXPECT_FALSE(view->Condition().IsDueling());
    view->Condition().StartDuel(42);
    EXPECT_TRUE(view->Condition().IsDueling());
    EXPECT_EQ(view->Condition().GetDuelOpponent(), 42);
    // During a duel the energy bar shows the duel's shield pool, which starts at 6000, and not the
    // ship's energy.
    EXPECT_EQ(view->Condition().GetEnergyBar().value, 6000);
    EXPECT_FALSE(view->Flight().IsEnterModeOn());

    view->Condition().TakeDamage(1000.0f / view->Condition().GetDamageFactor(), 42, 0);
    EXPECT_NEAR(view->Condition().GetDuelShields(), 5000.0f, 0.01f);
    EXPECT_FLOAT_EQ(view->Condition().GetShields(false), 2000.0f) << "the duel's pool, not the ship's shields";
    // A hit from the player's own id, 3, is taken from the pool as well: 5000 less 9000 stops at
    // 0.
    view->Condition().TakeDamage(9000.0f / view->Condition().GetDamageFactor(), 3, 0);
    EXPECT_FLOAT_EQ(view->Condition().GetDuelShields(), 0.0f) << "never below 0";

    // The clock runs 60 s, and the duel counts on until -5.
    Steps(259, 0.25);
    // After 64.75 s the clock is at -4.75. The pool has been empty since the hit above, so running
    // out of duel shields does not end the duel by itself.
    EXPECT_TRUE(view->Condition().IsDueling());
    // This step makes 65 s and brings the clock to exactly -5. Reaching the limit is enough here,
    // unlike the timers that have to pass theirs.
    view->Step().FixedStep(0.25);
    EXPECT_FALSE(view->Condition().IsDueling());
    EXPECT_EQ(view->Condition().GetDuelOpponent(), 0);
    EXPECT_FLOAT_EQ(view->Condition().GetDuelShields(), 0.0f);
}

TEST_F(SessionStepTest, TheObserverFliesFreeAndFasterDiagonally)
{
    client.editorOrObserver = true;
    GObj& ship = AddShip(0.0f, 0.0f);
    view->Flight().GetControls().flags = ShipControls::kThrust;
    view->Flight().ObserverStep(0.05);
    const float straight = -ship.GetY();
    // The first step moves at 40 units a second, 2 units in 0.05 s. Thrust goes towards negative
    // y, hence the sign turned above.
    EXPECT_NEAR(straight, 40.0f * 0.05f, 1e-4f);
    ship.SetPosition(0.0f, 0.0f);
    view->Flight().GetControls().flags = 0;
    // A step with no key held brings the speed back to its start. Without it the diagonal step
    // would use the speed already grown by the straight one, and the ratio would not be the square
    // root of 2.
    view->Flight().ObserverStep(0.05);
    view->Flight().GetControls().flags = ShipControls::kThrust | ShipControls::kTurnRight;
    view->Flight().ObserverStep(0.05);
    const float diagonal = std::sqrt(ship.GetX() * ship.GetX() + ship.GetY() * ship.GetY());
    EXPECT_NEAR(diagonal / straight, std::sqrt(2.0f), 1e-4f);
    // Held, the speed grows; it stops at the arena's edge less half the view.
    for (int i = 0; i < 400; ++i)
        view->Flight().ObserverStep(0.05);
    // The centre of the view stops half a view short of the edge, so nothing beyond the arena
    // shows. At a zoom of 1 that is 5000 - 512 = 4488 in x and -5000 + 384 = -4616 in y.
    EXPECT_FLOAT_EQ(ship.GetX(), 5000.0f - 1024.0f * 0.5f * view->GetZoom());
    EXPECT_FLOAT_EQ(ship.GetY(), -5000.0f + 768.0f * 0.5f * view->GetZoom());
}

TEST_F(SessionStepTest, TheLocationRequestIsSentAgainEveryEightSecondsUntilAnswered)
{
    timers.locationRequestPending = true;
    Steps(32, 0.25);
    EXPECT_EQ(Count(GameRequest::LeaveLocation), 0u) << "8 s exactly is not past";
    view->Step().FixedStep(0.25);
    EXPECT_EQ(Count(GameRequest::LeaveLocation), 1u);
    timers.locationRequestPending = false;
    // Ten more seconds would be enough for another request. With the pending flag cleared none
    // goes out, and the retry timer rests at 0 instead of counting on.
    Steps(40, 0.25);
    EXPECT_EQ(Count(GameRequest::LeaveLocation), 1u);
    EXPECT_DOUBLE_EQ(timers.locationRetryTimer, 0.0);
}

TEST_F(SessionStepTest, TheStepAgesTheSurfaceTiles)
{
    // A budget of 0 puts all three copies over it, so the rate of removal is the one thing that
    // limits how fast they go.
    TerrainTileCache tiles(0);
    for (int key = 1; key <= 3; ++key) {
        auto copy = std::make_unique<CachedScaledBitmap>();
        copy->CreateSurface(8, 8, Brisk::SurfaceOptions{.systemMemory = true});
        tiles.Insert(key, std::move(copy));
    }
    tiles.BeginPass();
    // The connection set in SetUp belonged to the view replaced here; this one is not told that it
    // is connected, and the tiles must age all the same.
    view = std::make_unique<ArenaView>(kView, ArenaView::Collaborators{.timers = &timers, .terrainTiles = &tiles});
    // Over the budget, one copy goes per 1.5 s of steps, also while the connection is down.
    Steps(6, 0.25);
    EXPECT_EQ(tiles.EntryCount(), 3u);
    // Six steps are 1.5 s exactly and remove nothing; the seventh passes the limit and takes one
    // copy, not all that are over the budget.
    view->Step().FixedStep(0.25);
    EXPECT_EQ(tiles.EntryCount(), 2u);
    // The cache is local to this test and the view belongs to the fixture, which outlives it, so
    // the view has to go first or it would keep a pointer to a dead cache.
    view.reset();
}

TEST_F(SessionStepTest, WithoutAShipTheViewsEventsAreAskedForAgainOnce)
{
    Steps(40, 0.25);
    EXPECT_EQ(Count(GameRequest::ViewEvents), 0u);
    // The 40 steps before are exactly 10 s; this one passes the limit. The flag that stops a
    // repeat is kept in the timers, so a new view given the same timers finds it set.
    view->Step().FixedStep(0.25);
    EXPECT_EQ(Count(GameRequest::ViewEvents), 1u);
    EXPECT_TRUE(timers.shiplessNoticeShown);
    Steps(400, 0.25);
    EXPECT_EQ(Count(GameRequest::ViewEvents), 1u) << "once per program run";
}

TEST_F(SessionStepTest, TheShipReportGoesEveryThreeSecondsWhileConnected)
{
    AddShip();
    auto reports = [this] {
        std::vector<uint32_t> kinds;
        for (const std::vector<uint8_t>& frame : channel.frames)
            if (uint16_t(frame[2] | frame[3] << 8) == uint16_t(GameRequest::ClientReport))
                kinds.push_back(uint32_t(frame[4] | frame[5] << 8 | frame[6] << 16 | uint32_t(frame[7]) << 24));
        return kinds;
    };
    // More than 3 s: 13 quarter steps.
    Steps(12, 0.25);
    EXPECT_TRUE(reports().empty());
    view->Step().FixedStep(0.25);
    EXPECT_EQ(reports(), std::vector<uint32_t>{1u}) << "report kind 1: the ship";
    Steps(13, 0.25);
    EXPECT_EQ(reports().size(), 2u);

    view->Step().SetGameConnected(false);
    Steps(40, 0.25);
    EXPECT_EQ(reports().size(), 2u) << "nothing while the connection is down";
}

TEST_F(SessionStepTest, AfterAMinuteWithoutAShipANewOneIsMadeWithTheRecordsShields)
{
    ships.record.SetShields(750.0f);
    // The id has to be set before the minute is over, because the new ship takes it from the
    // world.
    view->World().SetPlayerShipId(9);
    // More than 60 s: 241 quarter steps.
    Steps(240, 0.25);
    EXPECT_EQ(view->World().PlayerShip(), nullptr);
    view->Step().FixedStep(0.25);
    GObj* ship = view->World().PlayerShip();
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(ship->Is(ObjectKind::PlayerShip));
    EXPECT_EQ(ship->GetId(), 9);
    EXPECT_FLOAT_EQ(ship->State().health, 750.0f);
    EXPECT_EQ(view->World().FindObjectById(9, false, false), ship) << "the session knows it by the player's id";
    EXPECT_DOUBLE_EQ(timers.shiplessTimer, 0.0);
    // 75 s more, longer than the minute that produced the first ship, so a count still running
    // would have replaced it.
    Steps(300, 0.25);
    EXPECT_EQ(view->World().PlayerShip(), ship) << "one ship: the count stops while there is one";
}

TEST_F(SessionStepTest, TheReconnectPromptComesAfterAMinuteDownAndOneAtATime)
{
    view->Step().SetGameConnected(false);
    const size_t before = view->GetHudDrawList().Elements().size();
    Steps(240, 0.25);
    EXPECT_FALSE(view->Step().IsConnectionLostShown());
    view->Step().FixedStep(0.25);
    ASSERT_TRUE(view->Step().IsConnectionLostShown());
    const std::vector<Brisk::DrawListElement*> shown = view->GetHudDrawList().Elements();
    ASSERT_GT(shown.size(), before) << "the dialog and its parts";
    // Runs the lost-connection time past a minute again while the prompt is open, then asks for it
    // directly. Neither way may add a second dialog, which the number of HUD elements shows.
    Steps(241, 0.25);
    view->Messages().ShowReconnectDialog();
    EXPECT_EQ(view->GetHudDrawList().Elements().size(), shown.size()) << "one prompt while it is open";

    Wnd* prompt = nullptr;
    // The HUD list hands out plain draw elements, so the dialog has to be found by its type. The
    // search runs on the copy taken while the prompt was open.
    for (Brisk::DrawListElement* element : shown)
        if (auto* dialog = dynamic_cast<AreYouSureWnd*>(element))
            prompt = dialog;
    ASSERT_NE(prompt, nullptr);
    // Closing must also clear what the session remembers of the dialog. Otherwise the prompt would
    // still count as open and the call below could not bring up a new one.
    prompt->Close();
    EXPECT_FALSE(view->Step().IsConnectionLostShown()) << "closed, it is forgotten";
    view->Messages().ShowReconnectDialog();
    EXPECT_TRUE(view->Step().IsConnectionLostShown()) << "the server's word brings it again";
}
