#pragma once

#include "space/SessionTimers.h"
#include "space/ships/GShip.h"
#include "space/ships/ShipStateReader.h"

#include <cstdint>
#include <memory>

class GOtherShip;
class PlayerShipSession;

// The player's own ship. Its flight step predicts the ship's motion locally: engine
// drain, the move by its velocity, every contact at the new position (bounces, shots,
// mines and missiles, pick-ups, own deployed objects, landing, docking, biodomes and
// warp tunnels), the walls of a surface and the edge of a star system, the jump point
// of a system of star type 8, up to five passes over repeated contacts, and the test
// for a ship that is stuck. The server decides every outcome: the step only shows
// refusals in the status line, flashes the ship when an entry is allowed and sends
// the few object requests.
//
// The ship keeps a shadow: a remote ship that follows the server's states for the
// player's ship, so that the prediction error can be measured and an observer shown
// the server's view. A hull outside 0..15 is refused. Without a ship session the
// step does nothing; requests are not repeated within a second of the last one.
//
// It also carries the three special-equipment flags of items 153 to 155, which the
// server's ship record sets and clears; a value that neither sets nor clears leaves
// the flag as it was, and an item outside the three has no flag.
//
// Its heading, its light and the warp travel animation carry over to the next player
// ship, across sessions too, in the record its world carries (the client's session
// timers); a ship outside such a world keeps them itself.
class GPlayerShip : public GShip {
public:
    static constexpr float kFullEnergy = 998.0f;
    static constexpr float kBreachEnergy = 1000.0f;
    static constexpr float kMostShake = 1.5f;
    static constexpr float kFlashSeconds = 0.2f;
    static constexpr int kPasses = 5;
    static constexpr int32_t kEntrySound = 109;
    static constexpr int32_t kImpactSound = 31;
    static constexpr int32_t kFirstSpecialItem = 153;
    static constexpr int kSpecialItems = 3;
    // The record's value that fits a special item; values below 1 take it away.
    static constexpr int32_t kSpecialFitted = 85;

    GPlayerShip();
    ~GPlayerShip() override;

    // --- the shadow ship
    void CreateShadowShip();
    void SyncShadow();
    void RefreshShadow();
    void SyncStatusCodesToShadow(uint32_t stamp);
    void DestroyShadowShip();
    GOtherShip* GetShadowShip() const { return shadow_.get(); }

    // --- the server's word and the record
    void SetHullType(int32_t hull);
    virtual void SetPaintJob(const Common::Ship::PaintJob& job);
    // Forwards the state to the shadow and samples the prediction error.
    virtual void ApplyNetState(const ShipNetState& state);
    virtual void CopyStateFrom(const GObj& ship);
    virtual void CopyStatusCodesFrom(const GObj& ship);
    void SetHealth(float health) override;
    // The record's value for the special item `index` (0..2; others are ignored).
    void ApplySpecialEquipment(int index, int32_t value);
    // Whether the special item with that code is fitted; false for any other code.
    bool HasSpecialEquipment(int32_t itemCode) const;

    // --- flight
    virtual bool IsAutoFlagSet() const;
    virtual void SetFlashTime(float seconds) { flashTime_ = seconds; }
    virtual bool IsFlashing() const { return flashTime_ > 0.0f; }
    virtual void UpdateEngineDrain();
    virtual void ApplyArenaMode3Step();
    virtual void ChargeImpactEnergy();
    virtual void ToSurfaceOffset(float galaxyX, float galaxyY);
    virtual void Teleport(float x, float y);
    virtual float GetShakenX() const;
    virtual float GetShakenY() const;
    virtual bool IsShaking() const { return shakeTime_ > 0.0f; }
    virtual bool CanEnterWarpTunnel(const GObj* object) const;
    virtual void AddShake(float seconds);
    void SetEngineOn(bool on) { engineOn_ = on; }
    void SetBoostOn(bool on) { boostOn_ = on; }
    bool IsEngineOn() const { return engineOn_; }
    bool IsBoostOn() const { return boostOn_; }

    // --- GObj
    void Tick(double seconds) override;
    void Move() override;
    void Draw(const Brisk::Rect& clip) override;
    void PostDraw() override;
    // The session's drawing: the same checks, the picture at the zoom, then the shield text.
    void DrawToScreen() override;
    // Not while it flashes or shows its shadow: both change by the frame.
    bool AddDrawnKey(Brisk::PictureKey& key) const override;
    // Nothing while it flashes; its picture and, with the auto flag, the shield text;
    // false while its shadow is drawn (placed by another object's position).
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const override;
    void SetLightIntensity(float intensity) override;
    void SetHeading(float heading, bool updateDirection) override;
    float GetMaxSpeed() const override;
    float GetAcceleration(int unused) const override;
    bool IsOwnedBy(int32_t id) const override;
    bool IsAlliedWith(const GObj* other) const override;

    // --- plain accessors
    int32_t GetStuckCounter() const { return stuckCounter_; }
    float GetHitTimer() const { return hitTimer_; }
    float GetClosestApproach() const { return closestApproach_; }
    // The warp travel animation's state, carried from one player ship to the next.
    Brisk::Vector2 GetWarpDirection() const;
    int32_t GetWarpStepCount() const;

private:
    // The installed session as the player's ship sees it; null outside the game world.
    static PlayerShipSession* Ships();
    // What the ship carries to the next player ship: its world's record, or its own
    // outside a world that carries one.
    CarriedWorldState& Carried();
    const CarriedWorldState& Carried() const;
    struct Pass;
    // One collision pass over the session's objects at the next position `next`.
    void RunPass(Pass& pass, const Brisk::Vector2& next, float radius, bool& approached);
    // A solid object the ship touches, by kind: entries, refusals and bounces.
    void SolidContact(Pass& pass, GObj& object, float radius);
    void AddBounceContact(Pass& pass, const GObj& object, float radius);
    // The surface's walls and the system's edge and star; true when the ship jumps.
    bool WallsAndJump(Pass& pass, Brisk::Vector2& next, float radius, bool jumpPoint);
    void HandleShot(Pass& pass, GObj& shot, float distance, bool& approached);
    void HandleHostile(Pass& pass, GObj& object, float distance, bool& approached);
    // Sends an object request unless one went out in the last second.
    void SendObjectRequest(bool retrieve, const GObj& object);
    void SmokeStep(float dt);

    float closestApproach_ = 100000.0f;
    CarriedWorldState ownCarried_;
    float shakeTime_ = -0.1f;
    float shakeOffsetX_ = 0.0f;
    float shakeOffsetY_ = 0.0f;
    float impactSoundTimer_ = 0.0f;
    float smokeTimer_ = 0.0f;
    int32_t stuckCounter_ = 0;
    std::unique_ptr<GOtherShip> shadow_;
    float hitTimer_ = -1.0f;
    bool engineOn_ = false;
    bool boostOn_ = false;
    float flashTime_ = -1.0f;
    bool drawn_ = false;
    bool labelShown_ = false;
    bool specialEquipment_[kSpecialItems] = {false, false, false};
};
