/*
 * Flies a ship by itself through a small state machine: Step stores the ship's inputs, runs the
 * handler of the present state, and the handler sets bits in ShipControls. Orders such as
 * GoToPoint, SetCourseToSystem and PlanSurfacePath choose the aim point, the state and the state
 * to follow, and Advance moves from one to the next when a phase ends. Detours and appended points
 * wait in a queue, a surface path in a list of tiles, and a journey between systems in a route
 * that OnShipPlaced takes up again after each arrival. Reset drops a course and clears most
 * settings, so an order that resets must do it before storing its own values.
 */
#include "space/ships/Autopilot.h"

#include "engine/core/Random.h"
#include "game/galaxy/LocationId.h"
#include "space/TutorialEvents.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kApproachLead = 0.77f;
constexpr float kStraightLead = 1e-5f;
constexpr float kStraightRange = 1250.0f;
constexpr float kStraightLateral = 64.0f;
constexpr float kStraightSpeed = 60.0f;
constexpr float kLeadDeadZone = 16.0f;
constexpr float kReverseRange = 1000.0f;
constexpr float kEnterModeReach = 270.0f;
constexpr float kBoundaryTurbo = 120.0f;
constexpr float kAfterburnerDistance = 2200.0f;
constexpr int32_t kAfterburnerIntervalMs = 500;
constexpr float kLegStopSpeed = 24.0f;
constexpr float kRestStopSpeed = 4.8f;
constexpr float kNearStar = 750.0f;
// The stuck ship's detours: how many flagged ones are kept, the free-point search's
// tries and distances, and the gap point's unit steps.
constexpr int32_t kMostStuckDetours = 4;
constexpr int kMostDetourTries = 512;
constexpr int kMostGapSteps = 10000;
constexpr float kDetourBack = 500.0f;
constexpr float kDetourSidestep = 500.0f;
constexpr float kAutopilotPi = 3.14159265f;
constexpr float kStuckSeconds = 3.0f;
constexpr float kLeastHeadway = 32.0f;
constexpr float kHoldNear = 100.0f;
constexpr float kSnapReach = 3.0f;
constexpr float kStuckSpeed = 160.0f;
constexpr int32_t kRecheckAfterMs = 3000;
constexpr int32_t kClearRechecks = 10;
constexpr float kOriginReach = 1e-5f;

// Every random choice of the escape manoeuvres reads and advances this one counter,
// so that repeated escapes vary.
int32_t escapeCounter = 0;

// Gives the old value and then counts on, and all autopilots share the counter. Where a call
// stands behind && it advances only if the tests before it passed, so reordering such a condition
// changes later choices.
int32_t NextEscapeChoice()
{
    return escapeCounter++;
}

// A zero vector is given back unchanged, which avoids a division by zero.
Brisk::Vector2 Normalised(const Brisk::Vector2& v)
{
    const float length = v.Length();
    return length > 0.0f ? v / length : v;
}

// Projects the point on the segment and clamps to its ends. From (0, 0) to (10, 0), the point (13,
// 4) gives t = 1.3, clamped to 1, and so a distance of 5. A segment without length measures to its
// start.
float DistanceToSegment(const Brisk::Vector2& point, const Brisk::Vector2& from, const Brisk::Vector2& to)
{
    const Brisk::Vector2 segment = to - from;
    const float lengthSquared = segment.LengthSquared();
    float t = 0.0f;
    if (lengthSquared > 0.0f) {
        const Brisk::Vector2 offset = point - from;
        t = std::clamp((offset.x * segment.x + offset.y * segment.y) / lengthSquared, 0.0f, 1.0f);
    }
    return point.DistanceTo(from + segment * t);
}

// Limits on how well the bow points the wanted way. Past an "Only" limit the ship drives without
// turning; between it and the matching "Turn" limit it does both.
struct Thresholds {
    float reverseOnly, reverseTurn, thrustOnly, thrustTurn;
};

}  // namespace

uint8_t Autopilot::SteerBits(float similarity, float cross, bool reverseAllowed, bool noTurn, bool observerMode)
{
    const Thresholds t = noTurn ? Thresholds{-0.4f, 0.0f, 0.4f, 0.0f}
                         : observerMode ? Thresholds{-0.5f, -0.375f, 0.5f, 0.375f}
                                        : Thresholds{-0.9125f, -0.875f, 0.925f, 0.8875f};
    uint8_t bits = 0;
    if (reverseAllowed && similarity < t.reverseOnly)
        return ShipControls::kReverse;
    if (reverseAllowed && similarity < t.reverseTurn) {
        bits |= ShipControls::kReverse;
    } else if (similarity > t.thrustOnly) {
        return ShipControls::kThrust;
    } else if (similarity > t.thrustTurn) {
        bits |= ShipControls::kThrust;
    }
    if (noTurn)
        return bits;
    // Reversing turns the stern, so the turn that brings the bow round is the other one.
    const bool left = (cross < 0.0f) != ((bits & ShipControls::kReverse) != 0);
    // A cross of exactly zero still yields a turn, so a ship pointing straight away from its goal
    // does not hang there undecided.
    return bits | (left ? ShipControls::kTurnLeft : ShipControls::kTurnRight);
}

// Reverses at every angle, where SteerBits would only turn in the middle range: at a similarity of
// -0.3 this brakes and turns together.
uint8_t Autopilot::BrakeBits(float similarity, float cross, bool observerMode)
{
    const float reverseOnly = observerMode ? -0.5f : -0.9125f;
    if (similarity < reverseOnly)
        return ShipControls::kReverse;
    // Reversing, the turn that swings the stern towards the wanted way is the other one.
    return ShipControls::kReverse | (cross < 0.0f ? ShipControls::kTurnRight : ShipControls::kTurnLeft);
}

// A false result does not mean the order was refused, as the autopilot is engaged by then. It
// means the straight way is blocked and either a surface path was planned instead, or planning was
// not asked for and the ship is not in space.
bool Autopilot::GoToPoint(float x, float y, const AutopilotPointOrder& order)
{
    Tutorial::Goto();
    deferredSystem_ = -1;
    // Read before anything changes, because Reset and the new state below would hide whether the
    // ship was already flying.
    const bool wasFlying = IsFlying();
    // Appended points are the caller's own way, so RecheckDetours is barred from dropping them.
    // Appending also skips the reset, which would empty the queue.
    if (order.append)
        noCorridorRecheck_ = true;
    else if (order.reset)
        Reset();
    const Brisk::Vector2 point(x, y);
    precise_ = order.precise;
    state_ = kFly;
    nextState_ = kHold;
    holdTarget_ = point;
    planAroundObstacles_ = order.planAroundObstacles;
    arrivalRadius_ = kPointArrival;
    // A point appended in flight waits behind the others and leaves the present aim alone, though
    // the hold target above is already the new point. With no flight to append to, it becomes the
    // leg itself.
    if (order.append && wasFlying) {
        QueuePoint(point, true, false);
    } else {
        SetLeg(point);
        destination_ = point;
    }
    SetEngaged(true);
    if (IsCorridorClear(point, true))
        return true;
    if (!planAroundObstacles_)
        return world_ == nullptr || world_->IsInSpace();
    PlanSurfacePath(x, y, precise_, false);
    return false;
}

// A negative id or a lack of world returns before anything is touched. Later failures come after
// the optional reset, so they can leave the old course dropped. The target is remembered before
// the tunnel and route are looked for, and so survives when either is missing.
Autopilot::CourseResult Autopilot::SetCourseToSystem(int32_t systemId, bool reset, bool planAroundObstacles)
{
    if (systemId < 0)
        return kCourseBadSystem;
    if (world_ == nullptr)
        return kCourseNoSession;
    Tutorial::AutopilotToSystem();
    deferredSystem_ = -1;
    if (reset)
        Reset();
    const int32_t current = world_->CurrentSystemId();
    // A course to where the ship already flies is no course, and changes nothing.
    if (current == systemId && world_->IsInSpace())
        return kCourseAlreadyThere;
    targetLocation_ = MakeLocation(systemId, -1, -1, -1, false);
    world_->RememberAutopilotTarget(systemId, false, 0.0f, 0.0f);
    planAroundObstacles_ = planAroundObstacles;
    if (current < 0)
        return kCourseNoTunnel;
    onSystemCourse_ = true;
    targetSystem_ = systemId;
    route_ = world_->RouteTo(systemId);
    if (route_.empty()) {
        onSystemCourse_ = false;
        return kCourseNoRoute;
    }
    // The leg starts from the second entry when there is one: a route of 4, 7, 9 heads first for
    // the tunnel to 7. A route with a single entry uses that entry.
    routeIndex_ = route_.size() > 1 ? 1 : 0;
    Brisk::Vector2 tunnel;
    bool deferred = false;
    if (!world_->GetWarpTunnelPosition(route_[routeIndex_], tunnel)) {
        // No tunnel in view: the ship sits in a docked screen, which it leaves first.
        if (!world_->LeaveDockedScreen()) {
            Reset();
            return kCourseNoTunnel;
        }
        // After leaving the docked screen the tunnel's place is still unknown, so the course is
        // put off unless the ship is already in the target system. Step does nothing while a
        // system is deferred, so the origin used as the point is not flown to; ContinueRoute sets
        // the real course once the ship is placed.
        deferred = world_->CurrentSystemId() != systemId;
        tunnel = Brisk::Vector2();
    }
    GoToPoint(tunnel.x, tunnel.y, AutopilotPointOrder{.precise = precise_, .planAroundObstacles = planAroundObstacles});
    // Set after the point order, which forgets any waiting course.
    if (deferred)
        deferredSystem_ = systemId;
    return kCourseSet;
}

// In the ship's own system this is a plain point order; otherwise the point waits until
// ContinueRoute finds the route finished.
void Autopilot::GoToPointInSystem(int32_t systemId, float x, float y, bool planAroundObstacles)
{
    if (world_ == nullptr || world_->CurrentSystemId() < 0)
        return;
    if (world_->CurrentSystemId() == systemId && world_->IsInSpace()) {
        GoToPoint(x, y, AutopilotPointOrder{.precise = precise_, .reset = true, .planAroundObstacles = planAroundObstacles});
        return;
    }
    SetCourseToSystem(systemId, true, planAroundObstacles);
    targetLocation_ = MakeLocation(systemId, -1, -1, -1, false);
    world_->RememberAutopilotTarget(systemId, true, x, y);
    // Stored after SetCourseToSystem, whose reset would clear the pending point.
    pendingPoint_ = Brisk::Vector2(x, y);
    pendingPointSet_ = true;
}

// Sets up flight along surface tiles. With fewer than two waypoints, as when the ship is off the
// surface, there is no path to follow, and Advance goes over to kFly for direct flight.
void Autopilot::PlanSurfacePath(float x, float y, bool precise, bool reset)
{
    deferredSystem_ = -1;
    if (reset)
        Reset();
    precise_ = precise;
    destination_ = Brisk::Vector2(x, y);
    state_ = kFollowPath;
    nextState_ = kFly;
    waypoints_.clear();
    if (world_ != nullptr && world_->IsOnSurface()) {
        const std::vector<AutopilotTile> tiles = world_->SurfacePath(shipPosition_, destination_);
        // Only the tiles where the path turns: a straight run is flown in one leg.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // The first and last tiles are always kept. For (2,2), (3,2), (4,2), (4,3) the second
            // goes, as its neighbours share its row, and the corner (4,2) stays. A diagonal run
            // keeps all its tiles.
            if (i > 0 && i + 1 < tiles.size()) {
                const AutopilotTile& before = tiles[i - 1];
                const AutopilotTile& after = tiles[i + 1];
                if ((before.column == tiles[i].column && after.column == tiles[i].column) ||
                    (before.row == tiles[i].row && after.row == tiles[i].row))
                    continue;
            }
            waypoints_.push_back(tiles[i]);
        }
    }
    if (waypoints_.size() < 2) {
        waypoints_.clear();
        Advance();
        return;
    }
    waypointIndex_ = 0;
    currentTile_ = waypoints_[0];
    SetEngaged(true);
}

// Without a world, or with no distance to cover, the way counts as clear.
bool Autopilot::IsCorridorClear(const Brisk::Vector2& to, bool leaveOutMoons) const
{
    if (world_ == nullptr)
        return true;
    const Brisk::Vector2 along = to - shipPosition_;
    const float length = along.Length();
    if (length <= 0.0f)
        return true;
    // The two edges of the ship's path, one radius either side of its centre line.
    const Brisk::Vector2 side = Brisk::Vector2(-along.y, along.x) * (shipRadius_ / length);
    for (const Brisk::Vector2& offset : {side, side * -1.0f}) {
        if (!world_->IsSegmentClear(shipPosition_ + offset, to + offset, leaveOutMoons))
            return false;
    }
    return true;
}

// The reset comes first, since it would idle the states set after it. The ship then brakes and
// goes over to holding where it was when the order came.
void Autopilot::Anchor()
{
    deferredSystem_ = -1;
    Reset();
    state_ = kStop;
    nextState_ = kHold;
    SnapHoldTarget();
    aimPoint_ = shipPosition_;
    destination_ = shipPosition_;
    SetEngaged(true);
}

void Autopilot::Reset()
{
    // This has to come first: SetEngaged may copy the whole record to the keeper, and the course
    // must still be intact at that moment.
    SetEngaged(false);
    state_ = kIdle;
    nextState_ = kIdle;
    onSystemCourse_ = false;
    planAroundObstacles_ = false;
    aimPoint_ = shipPosition_;
    SnapHoldTarget();
    precise_ = false;
    stopSpeed_ = kRestStopSpeed;
    stuckTime_ = 0.0f;
    // A large start value lets the first stuck check of a leg count as headway for an aim nearer
    // than this.
    lastAimDistance_ = 10000.0f;
    pendingPointSet_ = false;
    pendingPoint_ = Brisk::Vector2();
    waypoints_.clear();
    waypointIndex_ = 0;
    ClearQueue(false);
    corridorClearCount_ = 0;
    noCorridorRecheck_ = false;
}

void Autopilot::SetEngaged(bool engaged)
{
    // Only the change from engaged to not engaged copies, so a second Reset does not overwrite the
    // kept course with an empty one. The copy is made before the flag changes and therefore stays
    // marked as engaged.
    if (!engaged && engaged_ && keeper_ != nullptr && keeper_ != this) {
        // The other record keeps the course being given up, to be swapped back to.
        Autopilot* keepersKeeper = keeper_->keeper_;
        *keeper_ = *this;
        keeper_->keeper_ = keepersKeeper;
    }
    engaged_ = engaged;
}

void Autopilot::OnShipPlaced(int32_t arrivalKind, float x, float y)
{
    // The position is stored even when the autopilot is off, because a later reset or order takes
    // it as the ship's place.
    shipPosition_ = Brisk::Vector2(x, y);
    stuckTime_ = 0.0f;
    if (!engaged_)
        return;
    // Only an ordinary arrival carries a course on; any other placement ends it.
    if (arrivalKind != 0)
        Reset();
    else
        ContinueRoute();
}

// Runs after an ordinary arrival and picks the next thing to fly: a deferred course, the next
// tunnel of the route, or the point waiting at the end. With none of these the autopilot resets.
void Autopilot::ContinueRoute()
{
    planAroundObstacles_ = world_ != nullptr && world_->IsOnSurface();
    if (deferredSystem_ >= 0) {
        // The field is cleared before the course is set, so that the new call can defer again if
        // it must. Passing no reset keeps a pending point alive.
        const int32_t systemId = deferredSystem_;
        deferredSystem_ = -1;
        SetCourseToSystem(systemId, false, false);
        return;
    }
    if (!onSystemCourse_ || world_ == nullptr) {
        Reset();
        return;
    }
    state_ = kFly;
    if (routeIndex_ < route_.size()) {
        // On a route of 4, 7, 9, arriving in 7 moves the index from 1 to 2 and aims at the tunnel
        // to 9. Arriving in 9 moves it past the end, which means the journey is over. In any other
        // system the index stays and the same entry is looked up again.
        if (world_->CurrentSystemId() == route_[routeIndex_])
            ++routeIndex_;
        if (routeIndex_ < route_.size()) {
            Brisk::Vector2 tunnel;
            if (world_->GetWarpTunnelPosition(route_[routeIndex_], tunnel))
                GoToPoint(tunnel.x, tunnel.y, AutopilotPointOrder{.precise = precise_, .planAroundObstacles = planAroundObstacles_});
            else
                Reset();
            return;
        }
    }
    // Arrived: on to the point of the order; a point at the origin (the star) is no
    // point, and the last leg stays.
    if (pendingPointSet_) {
        const Brisk::Vector2 point = pendingPoint_;
        pendingPointSet_ = false;
        if (point.Length() >= kOriginReach)
            GoToPoint(point.x, point.y, AutopilotPointOrder{.precise = precise_, .reset = true, .planAroundObstacles = planAroundObstacles_});
        return;
    }
    Reset();
}

// Ship data is stored even when no steering follows, so an order given between steps starts from a
// recent position. One handler runs per step, and a state it changes to is handled in the next.
AutopilotOutcome Autopilot::Step(const AutopilotInputs& in, ShipControls& controls)
{
    AutopilotOutcome outcome;
    stepSeconds_ = in.seconds;
    nowMs_ = in.nowMs;
    if (in.hasShip) {
        shipPosition_ = in.position;
        shipRadius_ = in.radius;
        shipSpeed_ = in.velocity.Length();
    }
    if (!engaged_ || in.inTransition || deferredSystem_ >= 0)
        return outcome;
    switch (state_) {
    case kStop:
        StepStop(in, controls);
        break;
    case kHold:
        StepHold();
        break;
    case kFly:
        StepFly(in, controls, outcome);
        break;
    case kFollowPath:
        StepFollowPath(in, controls, outcome);
        break;
    case kSpiralOut:
        StepSpiralOut(in, controls);
        break;
    case kReverse:
        StepReverse(controls);
        break;
    default:
        break;
    }
    return outcome;
}

// True when the ship holds a point or will do so next, with no detour waiting. With withinHundred
// it must also be within 100 units of that point.
bool Autopilot::IsMovingToPoint(bool withinHundred) const
{
    if (!engaged_ || !queue_.empty() || (state_ != kHold && nextState_ != kHold))
        return false;
    return !withinHundred || shipPosition_.DistanceTo(holdTarget_) <= kHoldNear;
}

bool Autopilot::IsAnchored() const
{
    return engaged_ && queue_.empty() && (state_ == kHold || nextState_ == kHold) && !precise_;
}

// Starts a leg with fresh stuck tracking and a fresh clock for RecheckDetours. It also allows a
// faster stop, 24 against the 4.8 of a reset.
void Autopilot::SetLeg(const Brisk::Vector2& point)
{
    aimPoint_ = point;
    stuckTime_ = 0.0f;
    lastAimDistance_ = 10000.0f;
    stopSpeed_ = kLegStopSpeed;
    legStartMs_ = nowMs_;
}

// A target within 3 units is kept, so small drifts do not drag the held point along with the ship.
void Autopilot::SnapHoldTarget()
{
    if (holdTarget_.DistanceTo(shipPosition_) > kSnapReach)
        holdTarget_ = shipPosition_;
}

// The one place where a finished phase chooses the next. Waiting points come first in flight; a
// stop goes to holding unless flight is to follow; otherwise the next state takes over. Holding
// near the point thus alternates between kHold and kStop, checking the distance each time round.
void Autopilot::Advance()
{
    if (state_ == kFly && !queue_.empty()) {
        PopQueuedPoint();
        stuckTime_ = 0.0f;
        return;
    }
    if (state_ == kStop && nextState_ != kFly) {
        state_ = kHold;
    } else {
        // Worked out before state_ is overwritten, because it depends on the phase that has just
        // ended.
        const bool again = state_ == kFly || (state_ == kStop && nextState_ == kStop) || onSystemCourse_;
        state_ = nextState_;
        nextState_ = again ? kFly : kIdle;
    }
    if (state_ == kIdle)
        SetEngaged(false);
    stuckTime_ = 0.0f;
}

// A full queue drops the point without notice. An appended point becomes the new destination,
// while an inserted one is flown to at once and the final destination stays last in the queue.
void Autopilot::QueuePoint(const Brisk::Vector2& point, bool append, bool flagged)
{
    if (queue_.size() >= kMostQueued)
        return;
    if (append) {
        queue_.push_back(QueuedPoint{point, flagged});
        destination_ = point;
    } else {
        // The aim it interrupts waits at the front, carrying the mark: the count falls
        // again as the ship flies on past the detour.
        queue_.push_front(QueuedPoint{aimPoint_, flagged});
        SetLeg(point);
        destination_ = queue_.back().point;
    }
    if (flagged)
        ++flaggedDetours_;
}

// With aimAtLast the ship skips the waiting points and heads straight for the final one, which
// must be read before the queue is emptied.
void Autopilot::ClearQueue(bool aimAtLast)
{
    if (queue_.empty())
        return;
    if (aimAtLast)
        SetLeg(queue_.back().point);
    queue_.clear();
    flaggedDetours_ = 0;
}

// Needs a queue that is not empty. The entry is copied because pop_front destroys it.
void Autopilot::PopQueuedPoint()
{
    const QueuedPoint next = queue_.front();
    SetLeg(next.point);
    queue_.pop_front();
    if (next.flagged && flaggedDetours_ > 0)
        --flaggedDetours_;
}

std::vector<Brisk::Vector2> Autopilot::QueuedPoints() const
{
    std::vector<Brisk::Vector2> points;
    for (const QueuedPoint& queued : queue_)
        points.push_back(queued.point);
    return points;
}

void Autopilot::Steer(const AutopilotInputs& in, const Brisk::Vector2& wanted, bool reverseAllowed, bool noTurn,
    ShipControls& controls) const
{
    controls.flags |= SteerBits(wanted.AngleSimilarity(in.facing), wanted.Cross(in.facing), reverseAllowed, noTurn,
        in.observerMode);
}

void Autopilot::StepStop(const AutopilotInputs& in, ShipControls& controls)
{
    if (!in.hasShip)
        return;
    const float speed = in.velocity.Length();
    // To slow down, the ship steers against its velocity. Reversing is allowed, so a ship flying
    // bow first backs its engines without turning about.
    if (speed >= stopSpeed_) {
        if (speed > 1e-7f)
            Steer(in, in.velocity * (-1.0f / speed), true, false, controls);
        return;
    }
    if (nextState_ == kHold && in.inSpace && in.gravity.Length() > 0.0f) {
        // At rest the ship faces away from the pull, ready to thrust against it.
        const Brisk::Vector2 away = Normalised(in.gravity * -1.0f);
        if (away.AngleSimilarity(in.facing) < 0.9f) {
            controls.flags |= away.Cross(in.facing) < 0.0f ? ShipControls::kTurnLeft : ShipControls::kTurnRight;
            return;
        }
    }
    Advance();
}

// Inside the hold radius the ship brakes, outside it flies back. The next state is set first so
// that both ways lead back to holding.
void Autopilot::StepHold()
{
    nextState_ = kHold;
    const Brisk::Vector2 offset = shipPosition_ - holdTarget_;
    if (offset.LengthSquared() < holdRadiusSquared_) {
        state_ = kStop;
    } else {
        aimPoint_ = holdTarget_;
        state_ = kFly;
    }
}

void Autopilot::StepFly(const AutopilotInputs& in, ShipControls& controls, AutopilotOutcome& outcome)
{
    if (!in.hasShip)
        return;
    // Set before the arrival test, so that the step that reaches the point can still switch enter
    // mode on.
    outcome.switchEnterModeOn = AutoEnterMode(in);
    const Brisk::Vector2 p = in.position;
    const Brisk::Vector2 toAim = aimPoint_ - p;
    const float d = toAim.Length();
    if (d < arrivalRadius_) {
        // A flight with nothing to follow ends in holding the place reached, and not in switching
        // off.
        if (nextState_ == kIdle) {
            nextState_ = kHold;
            SnapHoldTarget();
        }
        Advance();
        return;
    }
    // Remembered because StepFollowPath also flies through here. If Unstuck starts another
    // manoeuvre the state differs, and this step must not add steering for the old one.
    const int32_t flying = state_;
    // A ship settling close to its hold point makes no headway by design, so the stuck check is
    // left out there.
    if (avoidObstacles_ && !IsMovingToPoint(true) && CheckStuck(d))
        Unstuck();
    if (state_ != flying)
        return;
    RecheckDetours();

    const Brisk::Vector2 v = in.velocity;
    const float speed = v.Length();
    const Brisk::Vector2 u = speed > 1e-8f ? v / speed : in.facing;
    // Measures how far the aim lies from the line the ship is travelling along. Only a fast,
    // well-aligned approach within range on a precise order or system course flies straight
    // without turning.
    const float lateral = DistanceToSegment(aimPoint_, p, p + u * 10000.0f);
    const bool straight = (precise_ || onSystemCourse_) && d < kStraightRange && lateral < kStraightLateral &&
                          speed > kStraightSpeed && queue_.empty() && !IsFollowingPath();
    // Aim where the ship will not be carried past: the point less the drift over the lead.
    const float lead = straight ? kStraightLead : kApproachLead;
    // At a speed of 300 the lead is 231 units. An aim 500 ahead leaves 269 still ahead and the
    // ship thrusts; an aim 200 ahead leaves the lead point 31 behind, so the wanted direction
    // flips and the ship brakes.
    const Brisk::Vector2 w = aimPoint_ - (p + v * lead);
    const float wLength = w.Length();
    // Near zero the lead vector's direction jumps about, so within 16 units the plain direction to
    // the aim is used.
    const Brisk::Vector2 wanted = wLength > kLeadDeadZone ? w / wLength : toAim / d;
    const bool reverseAllowed = d <= kReverseRange;
    // Closing on the point it is to hold, faster than the lead allows (the lead point
    // lies past it), a ship whose stern is nearer the way back brakes at once by
    // reversing and swings its stern into line; turning its bow about first would
    // carry it far through the point at full speed, out of the hold and back again.
    const bool atHoldTarget = aimPoint_.x == holdTarget_.x && aimPoint_.y == holdTarget_.y;
    const bool overshooting =
        !straight && atHoldTarget && v.Dot(toAim) > 0.0f && w.Dot(toAim) < 0.0f && wLength > kLeadDeadZone;
    if (reverseAllowed && overshooting && wanted.AngleSimilarity(in.facing) < 0.0f)
        controls.flags |= BrakeBits(wanted.AngleSimilarity(in.facing), wanted.Cross(in.facing), in.observerMode);
    else
        Steer(in, wanted, reverseAllowed, straight, controls);
    Boost(in, d, controls);
}

void Autopilot::Boost(const AutopilotInputs& in, float aimDistance, ShipControls& controls)
{
    const float maxSpeed = std::max(in.maxSpeed, 0.0001f);
    const float cap = in.maxEnergy + 10.0f;
    // Turbo is used when the regeneration expected on the way covers the spending. With a cap of
    // 1000, a distance of 2000, a top speed of 500 and a regeneration of 160, four seconds give
    // 400, so energy above 600 is enough. At a regeneration below 60 the limit rises above the cap
    // and this test fails.
    const bool boost = in.energy > cap - aimDistance / maxSpeed * (in.netEnergyRegen - 60.0f) && in.energy > 0.5f * cap &&
                       !in.cloaked;
    // When the ship's outer edge is within 120 units of the star radius, turbo comes on whatever
    // the energy or cloak.
    const float toBoundary = std::fabs(in.position.Length() + in.radius - in.starRadius);
    if (toBoundary < kBoundaryTurbo || boost)
        controls.flags |= ShipControls::kTurbo;

    if (in.energy <= 0.9f * in.maxEnergy || aimDistance <= kAfterburnerDistance ||
        in.facing.AngleSimilarity(aimPoint_ - in.position) <= 0.96f || in.nowMs - lastAfterburnerMs_ <= kAfterburnerIntervalMs)
        return;
    // There are three use flags, so the hardware list must not hold more than three slots. The
    // first slot with afterburners is fired and the others are left alone.
    uint8_t* uses[3] = {&controls.use1, &controls.use2, &controls.use3};
    for (std::size_t slot = 0; slot < in.hardware.size(); ++slot)
        if (in.hardware[slot] == kAfterburners) {
            *uses[slot] = 1;
            lastAfterburnerMs_ = in.nowMs;
            return;
        }
}

bool Autopilot::AutoEnterMode(const AutopilotInputs& in) const
{
    const float toDestination = in.position.DistanceTo(destination_);
    if (toDestination >= approachRange_ || in.enterModeOn || in.travelState != 0 || !(precise_ || onSystemCourse_) ||
        toDestination >= kEnterModeReach || !in.hasEnterable)
        return false;
    // The aim itself must lie inside the enterable body, so passing close to another one does not
    // switch the mode on.
    return in.enterableCentre.DistanceTo(aimPoint_) < in.enterableRadius;
}

// The ship must close in by more than 32 units a second. In a step of 0.05 s, gaining 1 unit falls
// short of 1.6 and adds the step to the stuck time; more than 3 seconds of that reports it as
// stuck. Good steps pay back only four hundredths of their length, so short spurts hardly clear
// the count.
bool Autopilot::CheckStuck(float aimDistance)
{
    bool fired = false;
    if (aimDistance + kLeastHeadway * stepSeconds_ > lastAimDistance_) {
        stuckTime_ += stepSeconds_;
        if (stuckTime_ > kStuckSeconds) {
            stuckTime_ = 0.0f;
            fired = true;
        }
    } else {
        stuckTime_ = std::max(0.0f, stuckTime_ - 0.04f * stepSeconds_);
    }
    lastAimDistance_ = aimDistance;
    return fired;
}

void Autopilot::RecheckDetours()
{
    if (queue_.empty() || noCorridorRecheck_ || shipSpeed_ > kStuckSpeed || nowMs_ - legStartMs_ < kRecheckAfterMs)
        return;
    // A way that stays clear for a while makes the detours needless.
    if (!IsCorridorClear(destination_, false)) {
        corridorClearCount_ = 0;
        return;
    }
    if (++corridorClearCount_ > kClearRechecks) {
        corridorClearCount_ = 0;
        ClearQueue(true);
    }
}

// Flies from waypoint to waypoint by lending StepFly the centre of the current tile as its aim.
// Reaching the tile itself moves the path on, even if the ship is not near its centre.
void Autopilot::StepFollowPath(const AutopilotInputs& in, ShipControls& controls, AutopilotOutcome& outcome)
{
    if (!in.hasShip)
        return;
    const AutopilotTile shipTile{static_cast<int32_t>(in.position.x / kTileSize),
                                 static_cast<int32_t>(in.position.y / kTileSize)};
    if (shipTile == currentTile_) {
        if (waypointIndex_ < waypoints_.size())
            ++waypointIndex_;
        if (waypointIndex_ >= waypoints_.size()) {
            // The path ends on a tile, so a precise order needs one more leg to the exact point.
            if (precise_)
                GoToPoint(destination_.x, destination_.y,
                          AutopilotPointOrder{.precise = true, .planAroundObstacles = planAroundObstacles_});
            else
                Advance();
            return;
        }
        currentTile_ = waypoints_[waypointIndex_];
    }
    aimPoint_ = Brisk::Vector2(float(currentTile_.column) * kTileSize + kTileSize / 2.0f,
                               float(currentTile_.row) * kTileSize + kTileSize / 2.0f);
    arrivalRadius_ = kTileArrival;
    StepFly(in, controls, outcome);
    // StepFly may have called Advance on reaching the tile centre, which leaves the path. The
    // state is put back unless the ship is stopping or the autopilot went off.
    if (engaged_ && state_ != kStop)
        state_ = kFollowPath;
}

void Autopilot::Unstuck()
{
    // Detours that keep the ship stuck are dropped for a fresh search.
    if (flaggedDetours_ >= kMostStuckDetours || queue_.size() >= kMostQueued) {
        ClearQueue(true);
        QueueStuckDetour(false);
        return;
    }
    if (world_ != nullptr && world_->IsOnSurface()) {
        PlanSurfacePath(destination_.x, destination_.y, precise_, false);
        return;
    }
    // Near the star the ship escapes its pull; one time in eight it searches a detour.
    if (NextEscapeChoice() % 8 != 0 && shipPosition_.Length() < kNearStar) {
        // The stuck time serves as the countdown for StepSpiralOut here, giving it eight seconds.
        stuckTime_ = 8.0f;
        nextState_ = kFly;
        if (NextEscapeChoice() % 4 == 0) {
            reverseTime_ = 5.0f;
            state_ = kReverse;
        } else {
            state_ = kSpiralOut;
        }
        return;
    }
    QueueStuckDetour(true);
}

// Wanders at random by at most one unit on each axis until the place is free. After 10000 steps it
// gives back the point as it is, free or not. The world must be present.
Brisk::Vector2 Autopilot::NudgeFree(Brisk::Vector2 point, float radius) const
{
    for (int step = 0; step < kMostGapSteps && !world_->IsFreePlace(point, radius); ++step)
        point += Brisk::Vector2(float(int32_t(Brisk::SharedRandomNumber() % 3) - 1), float(int32_t(Brisk::SharedRandomNumber() % 3) - 1));
    return point;
}

void Autopilot::QueueStuckDetour(bool searchObstacle)
{
    if (world_ == nullptr)
        return;
    const float r = shipRadius_;
    const Brisk::Vector2 p = shipPosition_;
    bool obstacle = false;
    bool big = false;
    Brisk::Vector2 o;
    if (searchObstacle) {
        AutopilotBelt belt;
        if (world_->BeltAt(p, 1.1f * r, belt)) {
            // Close to 1 or -1 when the aim lies along the line from the belt's centre through the
            // ship, that is, when the course runs across the ring and not along it.
            const float sim = (aimPoint_ - p).AngleSimilarity(p - belt.centre);
            const bool inside = p.DistanceTo(belt.centre) < belt.outerRadius;
            const bool aimInside = aimPoint_.DistanceTo(belt.centre) < belt.outerRadius;
            if (std::fabs(sim) > 0.85f && (inside != aimInside || std::fabs(sim) > 0.95f) && NextEscapeChoice() % 8 != 0) {
                // The way crosses the belt: through a gap near the ship, from one side
                // of the ring to the other.
                Brisk::Vector2 e = belt.gap - belt.centre;
                const float eLength = e.Length();
                // Sets how far either side of the gap the two points lie: a radius of 1000 and a
                // width of 100 give 200 units.
                const float reach = 0.05f * belt.radius + belt.width + 50.0f;
                e = eLength > 0.0f ? e * (reach / eLength) : Brisk::Vector2(reach, 0.0f);
                if (p.DistanceTo(belt.centre) > belt.radius)
                    e = e * -1.0f;
                const Brisk::Vector2 q1 = NudgeFree(belt.gap + e, 0.9f * r);
                const Brisk::Vector2 q2 = NudgeFree(belt.gap - e, 0.9f * r);
                // Each insertion goes in front, so the second point is flown first. For a ship
                // outside the ring q2 is the outer point and q1 the inner one, so it lines up on
                // its own side and then passes through.
                QueuePoint(q1, false, true);
                QueuePoint(q2, false, true);
                return;
            }
            obstacle = true;
            o = belt.centre;
            big = p.DistanceTo(belt.centre) > belt.outerRadius && belt.radius > 500.0f;
        } else if (NextEscapeChoice() % 4 != 1) {
            obstacle = true;
            Brisk::Vector2 place;
            if (world_->BodyPlaceAt(p, 1.1f * r, place)) {
                o = place;
            } else {
                const Brisk::Vector2 toAim = aimPoint_ - p;
                const float length = toAim.Length();
                // With no body found at the ship, the obstacle is taken to be two ship radii ahead
                // on the way to the aim.
                o = p + (length > 0.0f ? toAim * (2.0f * r / length) : Brisk::Vector2(0.0f, -2.0f * r));
            }
        }
    }
    // A free point behind, beside or away from what blocks the ship, with a clear way
    // there; the last try when none is found.
    const Brisk::Vector2 toAim = aimPoint_ - p;
    const float aimLength = toAim.Length();
    const Brisk::Vector2 back = aimLength > 0.0f ? toAim * (-kDetourBack / aimLength) : Brisk::Vector2(0.0f, kDetourBack);
    Brisk::Vector2 candidate = p;
    for (int i = 0; i < kMostDetourTries; ++i) {
        candidate = p;
        if ((i == 0 && !obstacle) || (i >= 2 && i <= 4))
            candidate += back;
        // Squaring t crowds the random places near the ship: a t of 0.5 reaches 250 units, not
        // 500. From the sixth try on, the step back is added too.
        if (i == 1 || i >= 5) {
            const float t = Brisk::SharedRandomFloat();
            const float angle = Brisk::SharedRandomFloat() * 2.0f * kAutopilotPi;
            candidate += Brisk::Vector2(std::cos(angle), std::sin(angle)) * (1000.0f * t * t);
        }
        if (i >= 5) {
            candidate += back;
            big = NextEscapeChoice() % 2 == 0;
        }
        if (obstacle) {
            const Brisk::Vector2 away = p - o;
            const float awayLength = away.Length();
            // A small obstacle is passed by a 500-unit sidestep, its side taken from the counter.
            // A big one is backed away from by a tenth of the distance to its centre, kept within
            // 64 and 256: at 1500 units the push is 150.
            if (!big) {
                const float side = NextEscapeChoice() % 2 == 0 ? 1.0f : -1.0f;
                if (awayLength > 0.0f)
                    candidate += Brisk::Vector2(-away.y, away.x) * (side * kDetourSidestep / awayLength);
            } else if (awayLength > 0.0f) {
                const float push = std::clamp(0.1f * awayLength, 64.0f, 256.0f);
                candidate += away * (push / awayLength);
            }
        }
        if (world_->IsFreePlace(candidate, 1.1f * r) && IsCorridorClear(candidate, false))
            break;
    }
    QueuePoint(candidate, false, true);
}

// Leaves the pull on a curve, mostly sideways and a quarter outward, on the side the ship already
// moves towards so that its speed is not wasted. Outside space a fixed direction replaces the
// gravity, and without any pull outward is taken as (1, 0).
void Autopilot::StepSpiralOut(const AutopilotInputs& in, ShipControls& controls)
{
    const Brisk::Vector2 g = in.inSpace ? in.gravity : Brisk::Vector2(0.0f, 1.0f);
    const Brisk::Vector2 away = g.Length() > 1e-8f ? Normalised(g * -1.0f) : Brisk::Vector2(1.0f, 0.0f);
    const float speed = in.velocity.Length();
    const Brisk::Vector2 u = speed > 0.0f ? in.velocity / speed : in.facing;
    const float side = away.Cross(u) < 0.0f ? -1.0f : 1.0f;
    const Brisk::Vector2 perpendicular(away.y, -away.x);
    Steer(in, Normalised(away * 0.25f + perpendicular * (0.75f * side)), false, false, controls);
    // Counts down the time that Unstuck stored; Advance then goes back to flying and clears it.
    stuckTime_ -= stepSeconds_;
    if (stuckTime_ < 0.0f)
        Advance();
}

// Backs off blindly for the time set by Unstuck, without turning, and then takes up the flight
// again.
void Autopilot::StepReverse(ShipControls& controls)
{
    controls.flags |= ShipControls::kReverse;
    reverseTime_ -= stepSeconds_;
    if (reverseTime_ < 1e-6f)
        Advance();
}
