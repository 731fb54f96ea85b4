#pragma once

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "space/ObjectKinds.h"
#include "space/ObjectRoles.h"
#include "space/ObjectState.h"
#include "space/world/WorldRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class WorldProjection;
struct ObjectDrawPass;
namespace Brisk {
class PictureKey;
}

// The roles of an object made without a session: nobody answers any of them.
inline constexpr ObjectRoles kNoObjectRoles{};

// The base of everything that lives in the space view: ships, shots, beams, mines,
// turrets, beacons, tunnels, belts, planets, stars, stations and effects. It is a
// sprite of the session's object draw list, ticked once per update, and adds the world
// state the server mirrors: position, velocity, facing in 128 steps to the turn, ids,
// owner, team, object kind, health, three mount codes and the step bookkeeping that
// lets a new object make up the lag it was created with.
//
// Positions here are world coordinates: GetX, GetY, SetX, SetY and MoveBy with float
// arguments are the object's; the element's screen rectangle, which PlaceOnScreen sets,
// stays reachable as DrawListElement's.
//
// What kind of object it is (ObjectKinds.h) each class tells the base as it is made;
// the plain state the server mirrors and the session keeps is an ObjectState record
// (State(), MutableState()).
//
// Geometry, motion and relations (hit tests, the speed cap, gravity and friction,
// hostility, what may be entered, targeted or retrieved) are in GObjMotion.cpp and
// GObjRelations.cpp. The session and the other objects are plain references: the
// session owns the objects through its draw list. Nothing here fails loudly: a
// velocity beyond the speed limit is refused, a free spot that cannot be found leaves
// the object in place, and without a session (Roles() is then an empty set) the
// calls that need one do nothing or answer for the object alone.
class GObj : public Brisk::Sprite {
public:
    // The speed limit of every object, world units per second.
    static constexpr float kSpeedLimit = 1900.0f;
    // Ids of objects the client makes count up from here; the server's are smaller.
    static constexpr int32_t kFirstClientId = 50000000;
    // The mount code of the cloaking device.
    static constexpr int32_t kCloakCode = 85;
    static constexpr int32_t kDefaultObjectType = 15;
    // The reach of the gravity sum of the shown star system.
    static constexpr float kGravityRange = 1500.0f;
    // The smallest step time; a tick of zero or negative length moves by this.
    static constexpr float kMinStepTime = 0.000000001f;
    // Grace times at or below this are over.
    static constexpr float kGraceEpsilon = 1e-20f;

    explicit GObj(bool framesShared = false);
    ~GObj() override;

    // --- draw-list element and sprite
    void Tick(double seconds) override;
    void DrawToScreen() override;
    void DrawRects(int count, const Brisk::Rect* rects, Platform::Surface* target) override;
    // Adds where DrawToScreen writes, inside the clip rectangle, to `areas`, for a kind
    // of object whose drawing is bounded by what it knows of it; false for any other
    // kind, whose drawing may reach past what it tells (beams, a shadow placed by
    // another object): the plain object answers for itself alone, not for the kinds
    // made from it. Asked `ahead` (placed, not yet drawn) only a kind that knows from
    // its placement and state where it will draw answers; a kind that learns it while
    // drawing (scattered particles, a belt's rocks) answers false then and tells where
    // the last drawing wrote when asked after it.
    virtual bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const;
    // Adds everything the object's drawing reads, once placed on the screen, to `key`
    // (see Brisk::PictureKey), so that a frame where no key changed can be left out;
    // false for a kind that cannot tell (its drawing reads more than it keys, or
    // changes every frame), which then counts as changed. The plain object answers
    // for itself alone, not for the kinds made from it.
    virtual bool AddDrawnKey(Brisk::PictureKey& key) const;
    using Brisk::Sprite::MoveBy;
    using Brisk::Sprite::SetX;
    using Brisk::Sprite::SetY;

    // --- life cycle and drawing
    // Every field back to its default; a fresh client-made id.
    virtual void Init();
    // Marks the object removed and posts its removal to the world of its session (or
    // else of the current one), which takes it out after the object's tick.
    void RemoveFromArena();
    // One motion step with the stored step time.
    virtual void Move();
    // Size and place the sprite where the camera shows the object.
    virtual void PlaceOnScreen(const WorldProjection& camera);
    // Around one drawing: tints a cloaked object as its viewer sees it; the end puts
    // back what the begin saved in `pass`.
    virtual void BeginDrawTint(ObjectDrawPass& pass);
    virtual void EndDrawTint(ObjectDrawPass& pass);
    // The light direction and strength from the star (or the surface's sun).
    virtual void UpdateLighting();

    // --- position
    void MoveBy(float dx, float dy);
    void SetPosition(float x, float y);
    void SetX(const float& x) { x_ = x; }
    void SetY(const float& y) { y_ = y; }
    void SetPositionVector(const Brisk::Vector2& p);
    Brisk::Vector2 GetPosition() const { return Brisk::Vector2(x_, y_); }
    float GetX() const { return x_; }
    float GetY() const { return y_; }
    // Where the object is drawn; the player's ship answers its smoothed position.
    virtual Brisk::Vector2 GetDisplayPosition() const { return GetPosition(); }
    // The object this one rides on, which an observer is shown instead; none here.
    virtual GObj* GetAttachedObject() const { return nullptr; }

    // --- ownership and relations (GObjRelations.cpp)
    // Asymmetric where the overrides of IsOwnedBy and IsAlliedWith are.
    virtual bool IsHostileTo(const GObj* other) const;
    virtual bool IsOwnedBy(int32_t team) const;
    virtual bool IsAlliedWith(const GObj* other) const;

    // --- hit tests (GObjMotion.cpp)
    // True when the circle reaches into the object; `depth` (when given) gets the
    // negative penetration.
    virtual bool CircleOverlaps(const float& x, const float& y, const float& r, float* depth) const;

    // --- velocity and motion (GObjMotion.cpp)
    virtual Brisk::Vector2 GetVelocity() const { return velocity_; }
    // Unchecked.
    virtual void SetVelocityVector(const Brisk::Vector2& v) { velocity_ = v; }
    // Ignored unless both components lie within the speed limit, so a corrupt
    // server velocity never reaches the object.
    void SetVelocity(float vx, float vy);
    // When the network last updated the object; 0 for objects it does not update.
    virtual uint32_t GetLastUpdateTime() const { return 0; }
    virtual float GetAcceleration(int unused) const;
    virtual std::string GetTypeName() const { return state_.typeName; }
    virtual void Thrust(float amount, float maxSpeed);
    virtual float GetMaxSpeed() const;
    virtual float GetRadius() const;
    // The restitution of collisions.
    virtual float GetBounce() const;
    // Wraps the heading into [0, 128).
    virtual void SetHeading(float heading, bool updateDirection);
    void Rotate(float delta);

    // --- identity and state
    // The object's id: the server's, or a client-made one (Init). Kept as a pair of
    // functions for the id's many readers outside the space objects' own records.
    void SetId(int32_t id) { id_ = id; }
    int32_t GetId() const { return id_; }
    // The plain state (ObjectState); the functions below change the fields that take
    // more than a store.
    const ObjectState& State() const { return state_; }
    ObjectState& MutableState() { return state_; }
    // Frames and name from the sprite registry; the clip rectangle becomes the view's.
    void SetSpriteName(const std::string& name);
    // Marks (or unmarks) the object removed; a missile also ends its sound.
    virtual void SetRemoved(uint8_t removed) { state_.removed = removed != 0; }
    void SetActive(uint8_t active) { active_ = active; }
    // Status code 0, 1 or 2 (another index changes nothing). A code of 0 or more also
    // ends the looping sounds kept for the object.
    void SetStatusCode(int index, int32_t code);
    // A ship also shows the new health on its bar.
    virtual void SetHealth(float health) { state_.health = health; }

    // --- kind (ObjectKinds.h)
    ObjectKind Kind() const { return kind_; }
    bool Is(ObjectKind kind) const { return kind_ == kind; }
    // The families of the object's kind: a ship, a shot, a turret, ...
    const ObjectKindTraits& Traits() const { return TraitsOf(kind_); }
    virtual void SetAge(float age) { age_ = age; }
    virtual float GetAge() const { return age_; }
    // Planets, stations, biodomes and tunnels; with classesOnly false also an own
    // deployed object the player's ship may pick up.
    virtual bool IsEnterable(bool classesOnly) const;
    // Planets, stations, tunnels, belts and stars; with includeSpecial also turrets
    // and surface buildings.
    virtual bool IsFixedBody(bool includeSpecial) const;

    // --- status codes, cloak, animation and timers
    // Index 0..2; any other index answers 0.
    int32_t GetStatusCode(int index) const;
    // The session's roles the object is made under (State().session): the world
    // that takes the object in sets its own.
    void SetSession(const ObjectRoles* session) { state_.session = session; }
    // The roles of the object's session (the world, the lighting, the surroundings ...),
    // each null where none answers it; an object without a session answers an empty set.
    const ObjectRoles& Roles() const { return state_.session ? *state_.session : kNoObjectRoles; }
    bool IsActive() const { return active_ != 0; }

protected:
    // Every class made from GObj names its kind as it is made; the alien changes its
    // kind once, as it becomes a pickup.
    void SetObjectKind(ObjectKind kind) { kind_ = kind; }
    PlayerViewpoint* Viewpoint() const { return Roles().viewpoint; }
    PlayerTriggers* Triggers() const { return Roles().triggers; }
    // The player's ship as the session's viewpoint has it; null without one.
    GObj* SessionPlayerShip() const;
    // Posts a request (an effect, a blast report) to the object's world; without a
    // world nothing is shown or reported.
    void PostToWorld(WorldRecord record) const;
    void DrawAndPost(const Brisk::Rect& clip);
    // The session the object belongs to, or else the current one.
    const ObjectRoles* SessionOrCurrent() const;
    // Marks the object removed and posts its removal to its own world; false (and
    // nothing marked) without one.
    bool LeaveWorld();
    // The key of the plain object's drawing (GObj::DrawToScreen): the sprite's own;
    // false while cloaked, where the tint follows the viewer.
    bool AddPlainDrawnKey(Brisk::PictureKey& key) const;
    // The areas of the plain object's drawing: its picture (and the picture's own
    // shadow) where it was placed, clipped; nothing while hidden.
    void AddPlainDrawnAreas(std::vector<Brisk::Rect>& areas) const;

private:
    float GetCloakFade() const { return cloakFade_; }
    void SetCloakFade(float fade) { cloakFade_ = fade; }
    void SetHoverTooltip(bool on) { state_.hoverTooltip = on; }
    // Adds the next share of the catch-up time to the step time.
    void ApplyCatchUpTime();
    // Stores a mount code and ends the object's looping sounds for a code of 0 or more.
    void StoreStatusCode(int index, int32_t code);

    // What a tick reads and writes first (see ObjectState's order).
    Brisk::Vector2 velocity_;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float age_ = 0.0f;
    ObjectKind kind_ = ObjectKind::Plain;
    uint8_t active_ = 1;
    int32_t id_ = 0;
    ObjectState state_;
    int32_t statusCodes_[3] = {0, 0, 0};
    float cloakFade_ = 0.0f;
};

// The rules over a space object that need no more than its public face: what it is
// to the player (a target, something to pick up again), hit tests and motion. They
// live beside the member functions they use (GObjRelations.cpp, GObjMotion.cpp,
// GObj.cpp). Without a session they answer for the object alone.

// A turret that is not the alien variant; false for null.
bool IsActiveTurret(const GObj* object);
// Turrets and surface buildings.
bool IsSpecialType(const GObj& object);
// Ships, beacons and active turrets.
bool IsTargetable(const GObj& object);
// Whether the player may pick up or enter this own deployed object with the ship.
bool IsRetrievableBy(const GObj& object, const GObj* ship);
// A mount code of the object is the cloaking device's.
bool IsCloaked(const GObj& object);
// The object's session's surroundings show a planet surface; false without them.
bool SessionOnSurface(const GObj& object);
// Stores the lag the object still makes up; values below 0.00001 become 0.
void SetCatchUpTime(GObj& object, float seconds);
// Lag still to make up (see SetCatchUpTime).
bool HasCatchUpTime(const GObj& object);
// Stored only while the shown star system times engagements.
void SetEngagementTimer(GObj& object, float seconds);
// Points the object's direction along `heading` (128 steps to the turn).
void UpdateDirection(GObj& object, float heading);
// Advances the object's animation a random number of frames, so effects of one kind
// start out of step.
void RandomizeFrame(GObj& object);
// Readies the frames of a rolling object (the ball): the distance it rolls per frame
// of its spin, and every frame lit through the client's light map at full strength.
// The frames are changed where they are, shared or not.
void PrepareSpinFrames(GObj& object);
// Fires `count` shots of `shotKind` from `shooter`, spread around `velocity`, on the
// server's word, each made up `lag` seconds, with the launch sound at the player's
// distance (GObjShots.cpp); without a world the shots are logged and dropped.
void SpawnShotToward(GObj& shooter, const Brisk::Vector2& velocity, const float* lag, int shotKind, int count,
                     int spreadKind);
// The id the next object made by the client will get.
int32_t PeekNextObjectId();
// True when the segment passes within the object's radius; `entry` (when given) gets
// where it enters, `centre` (when given) the object's position.
bool SegmentHits(const GObj& object, const Brisk::Vector2& a, const Brisk::Vector2& b, Brisk::Vector2* entry,
                 Brisk::Vector2* centre);
// How far the object's edge is from the star's.
float DistanceToBoundary(const GObj& object);
// Adds `dv` to the velocity under the object's speed cap.
void Accelerate(GObj& object, const Brisk::Vector2& dv);
// Toward a target velocity: all of the way at rest, less the faster it goes.
void AccelerateToward(GObj& object, float vx, float vy);
// Gravity in space, friction on a planet surface.
void ApplyEnvironment(GObj& object);
// Walks the object back along its track until the session finds the place free.
void MoveToFreeSpot(GObj& object);
