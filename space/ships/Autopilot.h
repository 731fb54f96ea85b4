#pragma once

#include "engine/core/Geometry.h"
#include "space/ShipControls.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// What the autopilot reads of the session and the player's ship on one fixed step.
// The session fills it after sampling the controls; nothing is asked through slots.
struct AutopilotInputs {
    float seconds = 0.0f;
    int32_t nowMs = 0;
    // Without a ship the flying states press nothing.
    bool hasShip = true;
    Brisk::Vector2 position;
    // Unit vector of the ship's heading.
    Brisk::Vector2 facing{0.0f, -1.0f};
    Brisk::Vector2 velocity;
    float radius = 32.0f;
    float energy = 0.0f;
    float maxEnergy = 1000.0f;
    // The energy regeneration less the cloak's cost while cloaked.
    float netEnergyRegen = 0.0f;
    float maxSpeed = 0.0f;
    bool cloaked = false;
    // The star stands at the origin of the system.
    float starRadius = 0.0f;
    bool inSpace = true;
    // A warp transition (travel states 3, 4 and 6) holds the autopilot.
    bool inTransition = false;
    bool observerMode = false;
    // The system's gravity at the ship, the star included.
    Brisk::Vector2 gravity;
    // Item codes in hardware slots 1 to 3.
    std::array<int32_t, 3> hardware{};
    bool enterModeOn = false;
    int32_t travelState = 0;
    // The enterable object nearest the ship, when there is one.
    bool hasEnterable = false;
    Brisk::Vector2 enterableCentre;
    float enterableRadius = 0.0f;
};

// What one step asks of the session beyond the pressed bits.
struct AutopilotOutcome {
    bool switchEnterModeOn = false;
};

// How a point order is given: `precise` approaches straight and docks or lands at
// the end, `append` queues the point behind the current course, `reset` forgets the
// current course first, `planAroundObstacles` lets a blocked leg on a planet surface
// become a path around the walls.
struct AutopilotPointOrder {
    bool precise = false;
    bool append = false;
    bool reset = false;
    bool planAroundObstacles = false;
};

// An asteroid belt as the stuck autopilot sees it.
struct AutopilotBelt {
    Brisk::Vector2 centre;
    float radius = 0.0f;
    float outerRadius = 0.0f;
    float width = 0.0f;
    Brisk::Vector2 gap;
};

// A tile of a planet surface's 128-unit grid.
struct AutopilotTile {
    int32_t column = 0;
    int32_t row = 0;
    bool operator==(const AutopilotTile&) const = default;
};

// What the course orders ask of the session: where the ship is in the galaxy, the
// route and the warp tunnels of a system course, whether a straight flight is clear,
// the surface's tile paths, and the docked screen to leave. The session answers for
// itself; an autopilot without it flies point orders only.
class AutopilotWorld {
public:
    virtual ~AutopilotWorld() = default;

    // The shown star system's id; -1 without one.
    virtual int32_t CurrentSystemId() const = 0;
    // The packed location of the ship.
    virtual int32_t CurrentLocation() const = 0;
    // Open space of a shown system, no docked screen.
    virtual bool IsInSpace() const = 0;
    // A planet surface, no docked screen.
    virtual bool IsOnSurface() const = 0;
    // The star systems from the current one to the target, both included; empty when
    // there is no way.
    virtual std::vector<int32_t> RouteTo(int32_t systemId) const = 0;
    // The warp tunnel of the current system that leads to a system; false when none.
    virtual bool GetWarpTunnelPosition(int32_t systemId, Brisk::Vector2& position) const = 0;
    // Leaves the port, star-dock, colony or Earth screen that is open; false when none.
    virtual bool LeaveDockedScreen() = 0;
    virtual void RememberAutopilotTarget(int32_t systemId, bool pointOrder, float x, float y) = 0;
    // A straight segment meets none of the bodies (the star, the planets and, unless
    // left out, the moons, the belts and the station) or, on a surface, no wall.
    virtual bool IsSegmentClear(const Brisk::Vector2& from, const Brisk::Vector2& to, bool leaveOutMoons) const = 0;
    // The surface's tiles from the one holding `from` to the one holding `to`, in
    // flying order; empty without a surface or a way.
    virtual std::vector<AutopilotTile> SurfacePath(const Brisk::Vector2& from, const Brisk::Vector2& to) const = 0;
    // The asteroid belt a circle touches: its centre, ring radius, outer radius and
    // width, and a point of one of its gaps near the circle; false when none.
    virtual bool BeltAt(const Brisk::Vector2& point, float radius, AutopilotBelt& belt) const = 0;
    // Whether a circle there is clear of the system's bodies, belts and star (on a
    // surface: of its walls).
    virtual bool IsFreePlace(const Brisk::Vector2& point, float radius) const = 0;
    // The place of the body a circle there touches; false when none.
    virtual bool BodyPlaceAt(const Brisk::Vector2& point, float radius, Brisk::Vector2& place) const = 0;
};

// The player ship's autopilot record: it flies the ship to a point of the current
// star system and holds it there, anchors it where it is, flies a course through the
// warp tunnels to another system (and on to a point there), and on a planet surface
// follows a path of tiles around the walls, by pressing the same control bits the
// keys press (thrust, reverse, turbo, the turns and the Afterburners' use flag); the
// ship's own flight step moves it. The session calls `Step` once per fixed step with
// what it knows of the ship, and answers the courses' questions as its
// `AutopilotWorld`.
//
// It fails soft: without a ship or while a warp transition runs it presses nothing;
// an order it cannot carry out (no route, no tunnel, no session) answers why and
// leaves the ship to the player; a ship that makes no headway for three seconds near
// the star escapes it by a timed spiral or a reverse, on a surface plans a path
// again, and in open space flies a detour: through a gap of the belt across its way,
// else to a free point beside or behind what blocks it; four detours queued that way
// are dropped for a fresh one. At most 20 points are queued; more are dropped, and a
// search that finds no free point within its bounds still queues its last try.
class Autopilot {
public:
    enum State : int32_t { kIdle = 0, kStop = 1, kHold = 2, kFly = 3, kFollowPath = 4, kSpiralOut = 7, kReverse = 8 };
    // What a system course order answers.
    enum CourseResult : int32_t {
        kCourseSet = 0,
        kCourseBadSystem = 1,
        kCourseNoSession = 2,
        kCourseAlreadyThere = 3,
        kCourseNoTunnel = 4,
        kCourseNoRoute = 5,
    };
    static constexpr float kTileSize = 128.0f;
    static constexpr float kTileArrival = 7.0f;

    static constexpr float kPointArrival = 24.0f;
    static constexpr float kHoldRadius = 40.0f;
    static constexpr int32_t kAfterburners = 80;
    static constexpr std::size_t kMostQueued = 20;

    Autopilot() = default;
    // The record that keeps the last course when this one disengages.
    void SetKeeper(Autopilot* keeper) { keeper_ = keeper; }
    void SetWorld(AutopilotWorld* world) { world_ = world; }
    // Where the ship is now, for an order given between steps.
    void NoteShipPosition(const Brisk::Vector2& position) { shipPosition_ = position; }

    // --- orders
    // True when the straight way to the point is clear; else whether the ship is in
    // space (a surface order planning around walls answers false).
    bool GoToPoint(float x, float y, const AutopilotPointOrder& order);
    // A course through the warp tunnels to a star system.
    CourseResult SetCourseToSystem(int32_t systemId, bool reset, bool planAroundObstacles);
    // A point of a system: flown at once in the same system, else after the course there.
    void GoToPointInSystem(int32_t systemId, float x, float y, bool planAroundObstacles);
    // A path of surface tiles around the walls to the point.
    void PlanSurfacePath(float x, float y, bool precise, bool reset);
    // Whether a ship-wide corridor to the point is clear of bodies (or walls).
    bool IsCorridorClear(const Brisk::Vector2& to, bool leaveOutMoons) const;
    void Anchor();
    void Reset();
    void SetEngaged(bool engaged);
    // The server (re)created the ship: a non-zero arrival kind ends the order.
    void OnShipPlaced(int32_t arrivalKind, float x, float y);

    // Adds this step's bits to `controls`, which the session cleared and sampled.
    AutopilotOutcome Step(const AutopilotInputs& in, ShipControls& controls);

    // --- queries
    bool IsEngaged() const { return engaged_; }
    bool IsMovingToPoint(bool withinHundred) const;
    bool IsAnchored() const;
    bool IsFlying() const { return state_ == kFly || nextState_ == kFly; }
    bool IsActive() const { return state_ != kIdle && state_ != kHold && state_ != 5 && state_ != 6; }
    float DistanceToAim() const { return shipPosition_.DistanceTo(aimPoint_); }
    int32_t GetState() const { return state_; }
    int32_t GetNextState() const { return nextState_; }
    const Brisk::Vector2& GetHoldTarget() const { return holdTarget_; }
    const Brisk::Vector2& GetAimPoint() const { return aimPoint_; }
    const Brisk::Vector2& GetDestination() const { return destination_; }
    std::size_t QueuedCount() const { return queue_.size(); }
    // The queued points in flying order, and how many of them are stuck detours.
    std::vector<Brisk::Vector2> QueuedPoints() const;
    int32_t FlaggedDetours() const { return flaggedDetours_; }
    bool IsOnSystemCourse() const { return onSystemCourse_; }
    int32_t GetTargetSystem() const { return targetSystem_; }
    int32_t GetTargetLocation() const { return targetLocation_; }
    int32_t GetDeferredSystem() const { return deferredSystem_; }
    bool IsPrecise() const { return precise_; }
    const std::vector<int32_t>& GetRoute() const { return route_; }
    const std::vector<AutopilotTile>& GetWaypoints() const { return waypoints_; }
    bool IsFollowingPath() const { return state_ == kFollowPath && waypointIndex_ < waypoints_.size(); }
    // The surface path's tile being flown to.
    std::size_t GetWaypointIndex() const { return waypointIndex_; }

    // Decides the bits for a wanted direction `similarity` and `cross` away from the
    // facing; exposed for its table.
    static uint8_t SteerBits(float similarity, float cross, bool reverseAllowed, bool noTurn, bool observerMode);
    // The bits that brake towards a wanted direction behind the ship: Reverse, and the
    // turn that swings the stern into line until it is.
    static uint8_t BrakeBits(float similarity, float cross, bool observerMode);

private:
    void SetLeg(const Brisk::Vector2& point);
    void SnapHoldTarget();
    void Advance();
    // Appended, a point to fly through after the queued ones becomes the destination;
    // as a detour it is flown first and the current aim waits at the queue's front.
    // `flagged` marks the queued entry as a stuck detour's.
    void QueuePoint(const Brisk::Vector2& point, bool append, bool flagged);
    void ClearQueue(bool aimAtLast);
    void PopQueuedPoint();
    void Steer(const AutopilotInputs& in, const Brisk::Vector2& wanted, bool reverseAllowed, bool noTurn,
        ShipControls& controls) const;

    void ContinueRoute();
    void StepFollowPath(const AutopilotInputs& in, ShipControls& controls, AutopilotOutcome& outcome);
    void RecheckDetours();
    void StepStop(const AutopilotInputs& in, ShipControls& controls);
    void StepHold();
    void StepFly(const AutopilotInputs& in, ShipControls& controls, AutopilotOutcome& outcome);
    void StepSpiralOut(const AutopilotInputs& in, ShipControls& controls);
    void StepReverse(ShipControls& controls);
    bool AutoEnterMode(const AutopilotInputs& in) const;
    bool CheckStuck(float aimDistance);
    void Unstuck();
    // The open-space detours of a stuck ship (Unstuck's search); `searchObstacle`
    // false goes straight to the free-point search.
    void QueueStuckDetour(bool searchObstacle);
    // A point moved by unit random steps until a circle there is free (at most 10000).
    Brisk::Vector2 NudgeFree(Brisk::Vector2 point, float radius) const;
    void Boost(const AutopilotInputs& in, float aimDistance, ShipControls& controls);

    Autopilot* keeper_ = nullptr;
    AutopilotWorld* world_ = nullptr;
    bool engaged_ = false;
    bool onSystemCourse_ = false;
    bool planAroundObstacles_ = false;
    int32_t targetSystem_ = 0;
    int32_t targetLocation_ = -1;
    int32_t deferredSystem_ = -1;
    std::vector<int32_t> route_;
    std::size_t routeIndex_ = 0;
    bool pendingPointSet_ = false;
    Brisk::Vector2 pendingPoint_;
    std::vector<AutopilotTile> waypoints_;
    std::size_t waypointIndex_ = 0;
    AutopilotTile currentTile_;
    int32_t legStartMs_ = 0;
    int32_t corridorClearCount_ = 0;
    bool noCorridorRecheck_ = false;
    float shipRadius_ = 32.0f;
    float shipSpeed_ = 0.0f;
    int32_t state_ = kIdle;
    int32_t nextState_ = kIdle;
    float approachRange_ = 1250.0f;
    float arrivalRadius_ = kPointArrival;
    float holdRadiusSquared_ = kHoldRadius * kHoldRadius;
    float stopSpeed_ = 4.8f;
    Brisk::Vector2 holdTarget_;
    Brisk::Vector2 aimPoint_;
    Brisk::Vector2 destination_;
    bool avoidObstacles_ = true;
    bool precise_ = false;
    float stepSeconds_ = 0.0f;
    int32_t nowMs_ = 0;
    float stuckTime_ = 0.0f;
    float lastAimDistance_ = 10000.0f;
    float reverseTime_ = 0.0f;
    int32_t lastAfterburnerMs_ = 0;
    struct QueuedPoint {
        Brisk::Vector2 point;
        bool flagged = false;
    };
    std::deque<QueuedPoint> queue_;
    int32_t flaggedDetours_ = 0;
    // Where the ship was at the last step or placement: what a reset snaps to.
    Brisk::Vector2 shipPosition_;
};
