#pragma once

#include "space/ShipEquipment.h"
#include "space/ships/GShip.h"
#include "space/ships/ShipSmoothing.h"
#include "space/ships/ShipStateReader.h"

#include <cstdint>
#include <vector>

class RemoteShipSession;

// Every ship in the view that the player does not steer: other players' and computer
// captains' ships, and the player's own shadow ship, the copy of the player's ship
// that follows the server's word. States from the server set a server track that the
// ship dead-reckons between states and tests for collisions with the fixed bodies;
// the displayed position and heading ease toward it, and jump only when the ship was
// never placed, was out of touch for more than two seconds or is an unseen cloaked
// enemy. The same step shows exhaust, smoke, the warp-out and collision sounds, and
// turns sustained weapons on and off from the state's weapon bits.
//
// States with an older stamp than the last are dropped; a state with a position,
// velocity or heading that is not finite or out of range is refused whole and the
// ship keeps its track. A hull outside 0..15 is refused (the ship keeps its hull and
// flight values). Without a session, a shown star system or with a docked screen up
// the ship does not move.
class GOtherShip : public GShip {
public:
    static constexpr uint8_t kThrustBit = 0x01;
    static constexpr uint8_t kWarpBit = 0x02;
    static constexpr uint8_t kReverseBit = 0x04;
    static constexpr uint8_t kEnterModeBit = 0x08;
    static constexpr uint8_t kBoostBit = 0x10;
    static constexpr uint8_t kTurnLeftBit = 0x40;
    static constexpr uint8_t kTurnRightBit = 0x80;
    // A state later than this after the previous one places the ship at once.
    static constexpr uint32_t kSnapGapMs = 2000;
    // A ship without any state is not drawn for this long after it was made.
    static constexpr uint32_t kHiddenUntilStateMs = 1200;
    static constexpr float kWarpOutSeconds = 1.4f;
    static constexpr float kAfterburnSeconds = 3.0f;

    GOtherShip(const Brisk::Vector2& position, const Brisk::Vector2& velocity, float heading);
    ~GOtherShip() override;

    // --- the server's word
    // Applies one state (see the class comment for what is dropped or refused).
    virtual void ApplyNetState(const ShipNetState& state);
    virtual void SetPaintJob(const Common::Ship::PaintJob& job);
    virtual float GetTurnSpeed() const;
    void SetHullType(int32_t hull);
    void SetHealth(float health) override;
    void SetLabelColor(uint32_t color) override { GShip::SetLabelColor(color); }
    // The ship's corporations (the list that comes with its object record).
    void SetPaintJobList(std::vector<int32_t> corporationIds) { corporationIds_ = std::move(corporationIds); }
    const std::vector<int32_t>& GetCorporationIds() const { return corporationIds_; }
    void SetEquipment(std::vector<ShipEquipment::Entry> entries);
    const ShipEquipment& GetEquipment() const { return equipment_; }
    // A status code set at a server stamp; the stamp gates the weapon bits.
    void SetStatusCodeAt(int index, int32_t code, uint32_t stamp);
    // The stamp of status code `index`; 0 for an index outside 0..2.
    uint32_t GetStoredStatusCode(int index) const;

    // --- the track
    // Places the ship and its server track at the position with the velocity.
    void SnapTo(const Brisk::Vector2& position, const Brisk::Vector2& velocity);
    // The server track starts from what is shown.
    void SaveNetSnapshot();
    // Makes up `seconds` of lag in at most `maximum` steps of the track alone.
    void FastForward(float seconds, int maximum);
    bool IsWarping() const { return warpCounter_ > 0; }
    // How far the ship has faded out of the view while it warps: 1 at the start of the
    // warp-out, down to 0.01 as it ends; 1 while it does not warp.
    float GetWarpFade() const;

    // --- GObj
    void Move() override;
    void Draw(const Brisk::Rect& clip) override;
    void PostDraw() override;
    // The session's drawing: the same checks and shield text, then the picture at the zoom.
    void DrawToScreen() override;
    // Not while cloaked or dueling (the shield text is swapped while drawn).
    bool AddDrawnKey(Brisk::PictureKey& key) const override;
    // Nothing until its state came or while hidden by its cloak; else the shield text
    // when it shows, the name label and the picture.
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const override;
    Brisk::Vector2 GetVelocity() const override { return serverVelocity_; }
    void SetVelocityVector(const Brisk::Vector2& v) override { serverVelocity_ = v; }
    uint32_t GetLastUpdateTime() const override { return lastUpdateMs_; }
    float GetAcceleration(int unused) const override;
    float GetMaxSpeed() const override;
    void Thrust(float amount, float maxSpeed) override;
    bool IsOwnedBy(int32_t id) const override;
    bool IsAlliedWith(const GObj* other) const override;

    // --- what the client and the session set
    void SetShadow(bool on) { shadow_ = on; }
    bool IsShadow() const { return shadow_; }
    void SetSilent(bool on) { silent_ = on; }
    void SetSmokeEnabled(bool on) { smokeEnabled_ = on; }
    bool IsSmokeEnabled() const { return smokeEnabled_; }
    void SetCaptainSkill(int32_t skill) { captainSkill_ = skill; }
    void SetDuelValue(int32_t value) { duelValue_ = value; }
    // The relation value of the ship's object record: negative for an outlaw's ship.
    void SetRelation(float relation) { relation_ = relation; }
    float GetRelation() const { return relation_; }
    void SetAfterburnerTime(float seconds) { afterburnerTime_ = seconds; }
    float GetAfterburnerTime() const { return afterburnerTime_; }
    void SetLastUpdateTime(uint32_t ms) { lastUpdateMs_ = ms; }
    // 0 hidden, 1 shown for a reader of shields, 2 shown for a friend.
    int GetShieldTextMode() const;

    // --- plain accessors
    int32_t GetPrimaryWeapon() const { return equipment_.GetPrimaryWeapon(); }
    int32_t GetSecondaryWeapon() const { return equipment_.GetSecondaryWeapon(); }
    // The hull's built-in special weapon; 0 without a hull.
    int32_t GetMountedWeaponCode() const;
    uint8_t GetControlBits() const { return controlBits_; }
    float GetTargetHeading() const { return targetHeading_; }
    Brisk::Vector2 GetServerPosition() const { return serverPosition_; }
    Brisk::Vector2 GetDisplayVelocity() const { return displayVelocity_; }
    bool IsReceived() const { return received_; }
    // Still held back from drawing: no state has come and the ship is not yet
    // kHiddenUntilStateMs old. Once false it stays false.
    bool IsHiddenUntilState() const;
    uint32_t GetLastStamp() const { return lastStamp_; }
    float GetDrawHighlight() const { return drawHighlight_; }

protected:
    bool IsAfterburning() const { return afterburnerTime_ < kAfterburnSeconds; }

private:
    // The installed session as the remote ships see it; null outside the game world.
    static RemoteShipSession* Ships();
    // The shield text under the ship, when its mode or a duel shows it.
    void DrawShieldText();
    // The state's weapon bits switch the sustained weapons on or off.
    void ApplyWeaponBits(uint8_t bits, uint32_t stamp, float lag);
    // Moves the server track from `from` toward `to`, bouncing off the fixed bodies,
    // the surface's walls and the system's edge; true when it hit anything.
    bool CollideNetState(const Brisk::Vector2& from, Brisk::Vector2& to, Brisk::Vector2& velocity);
    void WarpOutStep(float dt);
    void ThrustStep(float dt);
    void SmoothDisplay(float dt);
    void EffectsStep(float dt, bool collided, const Brisk::Vector2& velocityBefore);
    // The distance to the player's ship; 4000 without one.
    float DistanceToPlayer() const;
    // Whether this ship is hostile to the player's ship (true without one).
    bool IsHostileToPlayer() const;

    uint8_t controlBits_ = 0;
    uint32_t createdMs_ = 0;
    float afterburnerTime_ = kAfterburnSeconds;
    float afterburnerFlameTimer_ = 0.0f;
    float thrustExhaustTimer_ = 100.0f;
    float reverseExhaustTimer_ = 0.0f;
    float targetHeading_ = 0.0f;
    Brisk::Vector2 serverPosition_;
    Brisk::Vector2 serverVelocity_;
    Brisk::Vector2 targetDirection_;
    Brisk::Vector2 displayVelocity_;
    bool shadow_ = false;
    bool silent_ = false;
    ShipSmoothing::MotionState serverState_;
    ShipSmoothing::TurnMemory turn_;
    bool received_ = false;
    int32_t warpCounter_ = 0;
    float warpTime_ = 0.0f;
    float collisionSoundTimer_ = 0.0f;
    float smokeTimer_ = 0.0f;
    uint32_t lastUpdateMs_ = 0;
    uint32_t lastStamp_ = 0;
    int32_t captainSkill_ = 0;
    bool smokeEnabled_ = false;
    std::vector<int32_t> corporationIds_;
    ShipEquipment equipment_;
    uint32_t statusStamps_[3] = {0, 0, 0};
    int32_t updatesSinceWarp_ = 0;
    int32_t duelValue_ = 0;
    float relation_ = 0.0f;
    float drawHighlight_ = 0.0f;
    bool drawn_ = false;
};
