/*
 * Tests the autopilot without a session, in two ways. In the flight tests a loop is closed around
 * a real player's ship: the autopilot reads the ship's state, its control bits turn and thrust the
 * ship, and the moved ship is what it reads next. The other tests give it inputs written by hand,
 * or call its steering functions directly, and check the bits and states that come out. Time
 * passes only through the steps, so durations are counted in sixtieths of a second: 60 * 20 steps
 * are twenty seconds of flight.
 */
#include "space/ships/Autopilot.h"
#include "space/ships/GPlayerShip.h"
#include "tests/space/ships/ShipFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace FileAutopilotTest {
namespace {

using Brisk::Vector2;
using KvTest::ShipWorld;

constexpr float kStep = 1.0f / 60.0f;
// Reverse pushes with three quarters of the forward thrust in these flights, so braking by
// reversing takes longer than speeding up did.
constexpr float kReverseShare = 0.75f;
// The hold turns the ship back once it is 40 out; a ship drifting slower than the
// stop speed (24 a second) crosses that line by a few units before it turns.
constexpr float kHoldReach = Autopilot::kHoldRadius + 8.0f;

// The player's ship in an open system, flown only by the autopilot's bits: the
// bits turn and thrust it as the keys would, and the ship's own flight step moves it.
class AutopilotFlight {
public:
    // The world keeps the address of the ship member, so a flight has to stay where it was built;
    // copying or moving it would leave the pointer on the old ship. The turn speed is in heading
    // units a second.
    explicit AutopilotFlight(float turnSpeed) : turnSpeed_(turnSpeed) { world.viewpoint.playerShip = &ship; }

    AutopilotInputs Inputs() const
    {
        return AutopilotInputs{
            .seconds = kStep,
            .nowMs = static_cast<int32_t>(world.ships.now),
            .position = ship.GetPosition(),
            .facing = ship.State().direction,
            .velocity = ship.GetVelocity(),
            .radius = ship.GetRadius(),
            .energy = world.ships.energy,
            .maxEnergy = 1000.0f,
            .maxSpeed = ship.GetMaxSpeed(),
            .starRadius = world.place.starRadius,
        };
    }

    // The order matters: the autopilot decides on the state left by the last step, the turn is
    // applied before the thrust, and the tick then moves the ship. The controls are made anew each
    // time, so a bit counts for one step only. At a turn speed of 48 a step turns the ship by 0.8
    // heading units.
    void Step()
    {
        ShipControls controls;
        autopilot.Step(Inputs(), controls);
        const float turn = turnSpeed_ * kStep;
        if (controls.Has(ShipControls::kTurnLeft))
            ship.SetHeading(ship.State().heading + turn, true);
        if (controls.Has(ShipControls::kTurnRight))
            ship.SetHeading(ship.State().heading - turn, true);
        const float thrust = ship.GetAcceleration(0) * kStep;
        if (controls.Has(ShipControls::kThrust))
            ship.Thrust(thrust, ship.GetMaxSpeed());
        if (controls.Has(ShipControls::kReverse))
            ship.Thrust(-kReverseShare * thrust, ship.GetMaxSpeed());
        ship.Tick(kStep);
        // The clock counts whole milliseconds, so sixty steps move it on by 960.
        world.ships.now += 16;
    }

    ShipWorld world;
    GPlayerShip ship;
    Autopilot autopilot;

private:
    float turnSpeed_;
};

// In the rows below, heading 0 looks towards smaller y and 64 the opposite way, so half a turn is
// 64 units and takes a helm of 48 about 1.3 seconds.
struct StartCase {
    const char* name;
    Vector2 position;
    Vector2 velocity;
    float heading;
    float turnSpeed;
};

// Starts at rest and moving, facing towards and away, near and far, with a quick
// and a slow helm; the target is always (2000, 2000).
const StartCase kStarts[] = {
    {"at rest facing the target", {2000.0f, 3500.0f}, {0.0f, 0.0f}, 0.0f, 67.0f},
    {"at rest facing away", {2000.0f, 2800.0f}, {0.0f, 0.0f}, 64.0f, 48.0f},
    {"crossing the line fast", {800.0f, 2900.0f}, {300.0f, 0.0f}, 96.0f, 48.0f},
    {"rushing at the target", {2000.0f, 2400.0f}, {0.0f, -500.0f}, 0.0f, 67.0f},
    {"far off, slow helm", {4000.0f, -1500.0f}, {-100.0f, 100.0f}, 32.0f, 48.0f},
    {"already there, drifting", {2010.0f, 2000.0f}, {60.0f, 30.0f}, 16.0f, 48.0f},
};

// Each start goes through three phases: flying until the autopilot leaves its fly state, twenty
// seconds to settle, and thirty seconds in which the greatest distance from the target is kept, so
// that a single swing outside the hold fails.
TEST(AutopilotFlightTest, ArrivesWithin24OfThePointAndHoldsWithin40)
{
    const Vector2 target(2000.0f, 2000.0f);
    for (const StartCase& c : kStarts) {
        AutopilotFlight flight(c.turnSpeed);
        flight.ship.SetPosition(c.position.x, c.position.y);
        flight.ship.SetVelocityVector(c.velocity);
        flight.ship.SetHeading(c.heading, true);
        flight.autopilot.GoToPoint(target.x, target.y, AutopilotPointOrder{.reset = true});
        ASSERT_TRUE(flight.autopilot.IsEngaged()) << c.name;

        int steps = 0;
        while (steps < 60 * 60 && flight.autopilot.GetState() == Autopilot::kFly) {
            flight.Step();
            ++steps;
        }
        EXPECT_LT(steps, 60 * 60) << c.name << ": never arrived";
        // The distance is measured after the tick, so the ship has moved on a little since the
        // autopilot judged it to have arrived.
        EXPECT_LT(flight.ship.GetPosition().DistanceTo(target), Autopilot::kPointArrival + 1.0f) << c.name;
        EXPECT_TRUE(flight.autopilot.IsMovingToPoint(true)) << c.name;

        // The ship may arrive too fast to stop at once: it brakes, comes back and
        // settles, and from then on stays within the hold radius.
        for (int settle = 0; settle < 60 * 20; ++settle)
            flight.Step();
        float farthest = 0.0f;
        for (int hold = 0; hold < 60 * 30; ++hold) {
            flight.Step();
            farthest = std::max(farthest, flight.ship.GetPosition().DistanceTo(target));
        }
        EXPECT_LE(farthest, kHoldReach) << c.name;
        // Arriving does not end the order: the autopilot stays engaged and holds the point as an
        // anchor.
        EXPECT_TRUE(flight.autopilot.IsEngaged()) << c.name;
        EXPECT_TRUE(flight.autopilot.IsAnchored()) << c.name;
    }
}


TEST(AutopilotSteeringTest, ThresholdsPickReverseThrustAndTheTurn)
{
    constexpr uint8_t T = ShipControls::kThrust, R = ShipControls::kReverse, L = ShipControls::kTurnLeft,
                      Rt = ShipControls::kTurnRight;
    struct Case {
        float similarity, cross;
        bool reverseAllowed, noTurn, observer;
        uint8_t bits;
    };
    // Ahead, a similarity of 0.93 needs no more turning, 0.90 thrusts while turning, and 0.5 turns
    // without thrust. A positive cross turns right, a negative one left. An observer has wider
    // limits: it already thrusts at 0.45 and stops turning by 0.55. With turning forbidden, 0.3 is
    // enough to thrust and -0.3 to reverse, and nothing is pressed when reversing is forbidden as
    // well.
    const Case cases[] = {
        {0.93f, 1.0f, true, false, false, T},
        {0.90f, 1.0f, true, false, false, uint8_t(T | Rt)},
        {0.90f, -1.0f, true, false, false, uint8_t(T | L)},
        {0.5f, -1.0f, true, false, false, L},
        {-0.92f, 1.0f, true, false, false, R},
        // Reversing, the turn that brings the bow round is the other one.
        {-0.9f, 1.0f, true, false, false, uint8_t(R | L)},
        {-0.9f, -1.0f, true, false, false, uint8_t(R | Rt)},
        {-0.95f, 1.0f, false, false, false, Rt},
        {0.45f, 1.0f, true, false, true, uint8_t(T | Rt)},
        {0.55f, 1.0f, true, false, true, T},
        {-0.45f, -1.0f, true, false, true, uint8_t(R | Rt)},
        {0.3f, 1.0f, true, true, false, T},
        {-0.3f, 1.0f, true, true, false, R},
        {-0.3f, 1.0f, false, true, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Autopilot::SteerBits(c.similarity, c.cross, c.reverseAllowed, c.noTurn, c.observer), c.bits)
            << c.similarity << " " << c.cross << " observer " << c.observer << " noTurn " << c.noTurn;
}

TEST(AutopilotSteeringTest, BrakingReversesAndSwingsTheSternIntoLine)
{
    constexpr uint8_t R = ShipControls::kReverse, L = ShipControls::kTurnLeft, Rt = ShipControls::kTurnRight;
    struct Case {
        float similarity, cross;
        bool observer;
        uint8_t bits;
    };
    // Reverse is pressed in each row, however the ship lies; only the turn depends on the
    // similarity. It is dropped between -0.8 and -0.95, and for an observer already between -0.4
    // and -0.6.
    const Case cases[] = {
        {-0.95f, 1.0f, false, R},
        {-0.8f, 1.0f, false, uint8_t(R | L)},
        {-0.2f, -1.0f, false, uint8_t(R | Rt)},
        {-0.6f, 1.0f, true, R},
        {-0.4f, 1.0f, true, uint8_t(R | L)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Autopilot::BrakeBits(c.similarity, c.cross, c.observer), c.bits) << c.similarity << " " << c.cross;
}

// Anchored at speed, the ship brakes, flies back and closes on its hold point faster
// than it can turn about: it must brake by reversing, or it swings through the point
// again and again.
TEST(AutopilotFlightTest, AnchoredMovingShipStopsAndHoldsWithin40OfWhereItWasAnchored)
{
    for (const Vector2 velocity : {Vector2(150.0f, 0.0f), Vector2(-300.0f, 200.0f), Vector2(0.0f, 0.0f)}) {
        AutopilotFlight flight(48.0f);
        flight.ship.SetPosition(1500.0f, 1500.0f);
        flight.ship.SetVelocityVector(velocity);
        // A new player's ship takes the last ship's heading: set one, so no earlier
        // test decides the outcome.
        flight.ship.SetHeading(0.0f, true);
        // The position is noted before the step because the autopilot knows the ship only from its
        // inputs: Anchor holds the place it last saw, not where the tick has carried the ship
        // since. At a speed of 150 the two are about 2.5 units apart, and the check below allows
        // no difference.
        const Vector2 anchor = flight.ship.GetPosition();
        flight.Step();
        flight.autopilot.Anchor();
        EXPECT_EQ(flight.autopilot.GetHoldTarget().DistanceTo(anchor), 0.0f);
        EXPECT_TRUE(flight.autopilot.IsAnchored());
        for (int settle = 0; settle < 60 * 20; ++settle)
            flight.Step();
        float farthest = 0.0f;
        for (int hold = 0; hold < 60 * 20; ++hold) {
            flight.Step();
            farthest = std::max(farthest, flight.ship.GetPosition().DistanceTo(anchor));
        }
        EXPECT_LE(farthest, kHoldReach) << velocity.x << ", " << velocity.y;
    }
}

TEST(AutopilotFlightTest, AppendedPointsAreFlownInOrderAndTheLastIsHeld)
{
    AutopilotFlight flight(48.0f);
    flight.ship.SetPosition(1000.0f, 1000.0f);
    flight.ship.SetHeading(0.0f, true);
    const Vector2 points[] = {{1600.0f, 1000.0f}, {1600.0f, 1600.0f}, {1000.0f, 1600.0f}};
    flight.autopilot.GoToPoint(points[0].x, points[0].y, AutopilotPointOrder{.reset = true});
    flight.autopilot.GoToPoint(points[1].x, points[1].y, AutopilotPointOrder{.append = true});
    flight.autopilot.GoToPoint(points[2].x, points[2].y, AutopilotPointOrder{.append = true});
    // The first point is being flown and no longer counts as queued, so three orders leave two in
    // the queue. The destination is already the last of them, not the point being flown to.
    EXPECT_EQ(flight.autopilot.QueuedCount(), 2u);
    EXPECT_EQ(flight.autopilot.GetDestination().DistanceTo(points[2]), 0.0f);
    EXPECT_FALSE(flight.autopilot.IsMovingToPoint(false));

    // Counts a point only when it is the next in order, so flying them out of turn or skipping one
    // would leave the count short when the ninety seconds are over.
    size_t reached = 0;
    for (int step = 0; step < 60 * 90 && reached < 3; ++step) {
        if (flight.ship.GetPosition().DistanceTo(points[reached]) < Autopilot::kPointArrival)
            ++reached;
        flight.Step();
    }
    EXPECT_EQ(reached, 3u);
    EXPECT_EQ(flight.autopilot.QueuedCount(), 0u);
    EXPECT_TRUE(flight.autopilot.IsMovingToPoint(true));
}

TEST(AutopilotTest, QueueTakesAtMost20Points)
{
    Autopilot autopilot;
    autopilot.GoToPoint(10.0f, 10.0f, AutopilotPointOrder{});
    // The thirty points have x from 100 to 129. The first twenty fill the queue, so the last one
    // taken has x = 119; later ones are dropped and push nothing out.
    for (int i = 0; i < 30; ++i)
        autopilot.GoToPoint(100.0f + i, 0.0f, AutopilotPointOrder{.append = true});
    EXPECT_EQ(autopilot.QueuedCount(), Autopilot::kMostQueued);
    EXPECT_EQ(autopilot.GetDestination().x, 119.0f);
}

TEST(AutopilotTest, NothingIsPressedWithoutAShipOrInAWarpTransition)
{
    Autopilot autopilot;
    autopilot.GoToPoint(5000.0f, 0.0f, AutopilotPointOrder{});
    // The same autopilot goes through both cases, and its order has to survive them: it presses
    // nothing but still counts as flying, ready to go on when a ship is there and the transition
    // is over.
    for (const AutopilotInputs& in : {AutopilotInputs{.seconds = kStep, .hasShip = false, .facing = {0.0f, -1.0f}},
             AutopilotInputs{.seconds = kStep, .facing = {0.0f, -1.0f}, .inTransition = true}}) {
        ShipControls controls;
        autopilot.Step(in, controls);
        EXPECT_EQ(controls.flags, 0);
        EXPECT_TRUE(autopilot.IsFlying());
    }
}

TEST(AutopilotTest, LongStraightLegUsesTheAfterburnersAtMostEvery500ms)
{
    Autopilot autopilot;
    autopilot.GoToPoint(0.0f, -5000.0f, AutopilotPointOrder{});
    // The second and third hardware slots hold the same value, yet only the second is expected to
    // be used: one slot at a time is enough.
    AutopilotInputs in{.seconds = kStep, .nowMs = 10000, .facing = {0.0f, -1.0f}, .energy = 950.0f,
        .maxEnergy = 1000.0f, .maxSpeed = 600.0f, .starRadius = 5000.0f, .hardware = {12, 80, 80}};
    struct Case {
        int32_t nowMs;
        float energy;
        uint8_t use2;
    };
    // The steps share one autopilot, so the wait runs from the use at 10000. At 10500 exactly 500
    // ms have passed, which is too few. At 10501 the time is right but 900 of 1000 energy is not
    // enough, while 901 is. The refused steps do not start the wait again.
    for (const Case& c : {Case{10000, 950.0f, 1}, Case{10500, 950.0f, 0}, Case{10501, 900.0f, 0}, Case{10501, 901.0f, 1}}) {
        in.nowMs = c.nowMs;
        in.energy = c.energy;
        ShipControls controls;
        autopilot.Step(in, controls);
        EXPECT_EQ(controls.use1, 0) << c.nowMs;
        EXPECT_EQ(controls.use2, c.use2) << c.nowMs << " " << c.energy;
        EXPECT_EQ(controls.use3, 0) << c.nowMs;
        EXPECT_TRUE(controls.Has(ShipControls::kThrust));
    }
}

TEST(AutopilotTest, PreciseApproachSwitchesEnterModeOnOnlyOverTheObjectNearTheEnd)
{
    struct Case {
        float distance;
        bool precise;
        float objectRadius;
        bool enterModeOn;
        bool switches;
    };
    // The first row switches, and each of the others changes one thing that prevents it. The
    // object's centre is 30 from the target point, so a radius of 60 covers the point and one of
    // 20 does not.
    const Case cases[] = {
        {200.0f, true, 60.0f, false, true},
        {280.0f, true, 60.0f, false, false},
        {200.0f, false, 60.0f, false, false},
        {200.0f, true, 20.0f, false, false},
        {200.0f, true, 60.0f, true, false},
    };
    for (const Case& c : cases) {
        Autopilot autopilot;
        autopilot.GoToPoint(0.0f, 0.0f, AutopilotPointOrder{.precise = c.precise});
        const AutopilotInputs in{.seconds = kStep, .position = {0.0f, c.distance}, .facing = {0.0f, -1.0f},
            .enterModeOn = c.enterModeOn, .hasEnterable = true, .enterableCentre = {30.0f, 0.0f},
            .enterableRadius = c.objectRadius};
        ShipControls controls;
        EXPECT_EQ(autopilot.Step(in, controls).switchEnterModeOn, c.switches) << c.distance << " " << c.objectRadius;
    }
}

TEST(AutopilotTest, ShipMakingNoHeadwayNearTheStarSpiralsOutThenFliesOn)
{
    Autopilot autopilot;
    autopilot.GoToPoint(0.0f, -3000.0f, AutopilotPointOrder{});
    // These inputs stay the same through both loops, so the ship never gets nearer to its target
    // whatever the autopilot presses. That is what makes it give up flying straight.
    AutopilotInputs in{.seconds = kStep, .position = {0.0f, 400.0f}, .facing = {0.0f, -1.0f},
        .gravity = {0.0f, -50.0f}};
    int steps = 0;
    while (autopilot.GetState() == Autopilot::kFly && steps < 60 * 30) {
        ShipControls controls;
        autopilot.Step(in, controls);
        ++steps;
    }
    // Three seconds without headway, or six when the first escape choice says keep trying.
    EXPECT_GT(steps, 3 * 60);
    EXPECT_LT(steps, 60 * 30);
    // Either way out is accepted, since the choice may differ from run to run. Both must lead back
    // to flying, which the next state already shows.
    ASSERT_TRUE(autopilot.GetState() == Autopilot::kSpiralOut || autopilot.GetState() == Autopilot::kReverse);
    EXPECT_EQ(autopilot.GetNextState(), Autopilot::kFly);
    int manoeuvre = 0;
    while (autopilot.GetState() != Autopilot::kFly && manoeuvre < 60 * 30) {
        // Noted before the step, because the step that ends the manoeuvre may change the state,
        // while its bits are checked against the state it began in.
        const bool reversing = autopilot.GetState() == Autopilot::kReverse;
        ShipControls controls;
        autopilot.Step(in, controls);
        // Reversing presses Reverse alone; the spiral never reverses.
        EXPECT_EQ(controls.flags, reversing ? ShipControls::kReverse : controls.flags & ~ShipControls::kReverse);
        ++manoeuvre;
    }
    // The manoeuvre lasts between five and eight seconds. One step of slack at each end, 299 to
    // 481 steps, allows for the rounding in adding up sixtieths of a second.
    EXPECT_GE(manoeuvre, 5 * 60 - 1);
    EXPECT_LE(manoeuvre, 8 * 60 + 1);
    EXPECT_TRUE(autopilot.IsEngaged());
}

}  // namespace

}  // namespace FileAutopilotTest
