#pragma once

#include "space/GObj.h"
#include "space/world/ObjectRegistry.h"

#include <cstdint>
#include <memory>

// The projectile of the space view: every shot of a gun, special weapon, turret or
// alien. It flies straight, lives for its weapon's shot lifetime, tests itself each
// fixed step against the session's ships, fixed bodies and targets, shows sparks where
// it strikes, bounces off planets, the star, the system's edge and a surface's walls,
// and expires. The server decides all damage: a local hit only ends the shot early,
// shows effects and marks the struck ship's last hit and the player's engagement.
//
// A shot may carry a silent chained copy that flies from where the shooter really was;
// it draws between the two while it catches up. The shooter is not owned: the session
// clears it (SetShooter(nullptr)) when the shooter goes.
//
// Outside a world (its session names none) a shot does nothing in its
// step. A position that is no number is held where it was; a velocity beyond the speed
// limit is refused as by every object.
class GBullet : public GObj {
public:
    static constexpr int32_t kObjectType = 14;
    static constexpr float kDefaultLifetime = 4.0f;
    static constexpr float kFallbackRadius = 32.0f;
    static constexpr float kSplashReach = 50.0f;
    static constexpr float kSystemEdge = 5000.0f;
    static constexpr float kSurfaceEdge = 8191.0f;
    static constexpr int kSurfaceWallPasses = 6;

    GBullet(int32_t shotKind, int32_t ownerId, int32_t triggerSlot);
    // A blank shot, as the chained copy starts.
    GBullet();
    ~GBullet() override;

    // --- GObj
    void Init() override;
    void Move() override;
    void BeginDrawTint(ObjectDrawPass& pass) override;
    void EndDrawTint(ObjectDrawPass& pass) override;
    bool IsHostileTo(const GObj* other) const override;
    bool IsOwnedBy(int32_t team) const override;
    bool IsAlliedWith(const GObj* other) const override;
    float GetRadius() const override;
    float GetBounce() const override { return 0.95f; }
    void SetAge(float age) override { shotAge_ = age; }
    float GetAge() const override { return shotAge_; }

    // --- shot operations
    // Unless this is a chained copy: a splash shot shows its impact when `showEffect`,
    // and the session removes the shot. The shot is inactive afterwards in any case.
    virtual void Expire(bool showEffect);
    // The next step expires the shot.
    virtual void EndLifetime() { lifetime_ = 0.0f; }
    virtual void SpawnImpactEffect();
    // Replaces the chained copy by a copy of this shot at the given place.
    virtual void CreateCopy(const Brisk::Vector2& position, const Brisk::Vector2& velocity, float heading);
    // Hit class 5, the ordinary shot: its radius comes from the weapon tables.
    virtual bool HasTunedRadius() const { return hitClass_ == 5; }
    // Every hit class but 4 (the wide ship-only shot) runs the wall test.
    virtual bool TestsWalls() const { return hitClass_ != 4; }
    virtual void Advance(float dt);
    // True when the shot must expire; `show` tells whether with its effect.
    virtual bool BounceOffWalls(bool& show, Brisk::Vector2& next, bool& touched);
    // Whether the shooter still fires this shot's weapon.
    virtual bool IsPlayerShot() const;
    virtual bool ExpiresOnHit() const { return true; }

    // Also in every shot of the copy chain.
    void SetShooter(GObj* shooter);
    GObj* GetShooter() const { return shooter_; }
    // The place and heading between the chained copy and this shot for its age.
    void ComputeChainBlend(Brisk::Vector2& position, float& heading) const;

    int32_t GetShotKind() const { return shotKind_; }
    void SetShotKind(int32_t kind) { shotKind_ = kind; }
    int32_t GetSpecialKind() const { return specialKind_; }
    void SetSpecialKind(int32_t kind) { specialKind_ = kind; }
    float GetLifetime() const { return lifetime_; }
    void SetLifetime(float seconds) { lifetime_ = seconds; }
    bool IsSplash() const { return splash_ != 0; }
    void SetSplash(bool on) { splash_ = on ? 1 : 0; }
    int32_t GetHitClass() const { return hitClass_; }
    void SetHitClass(int32_t hitClass) { hitClass_ = hitClass; }
    // A Graviton Beam, Hellbore Laser, Death Ray, Tractor Beam or cloak shot.
    bool IsSustained() const;
    bool SeesCloaked() const { return seeCloaked_ != 0; }
    void SetSeesCloaked(bool on) { seeCloaked_ = on ? 1 : 0; }
    int32_t GetTriggerSlot() const { return triggerSlot_; }
    void SetTriggerSlot(int32_t slot) { triggerSlot_ = slot; }
    GBullet* GetChainedCopy() const { return copy_.get(); }
    bool IsCopy() const { return isCopy_ != 0; }

private:
    // What one step's scan of the lists found so far.
    struct Scan {
        Brisk::Vector2 next;
        float radius = 0.0f;
        float hitRadius = 0.0f;
        bool touched = false;
        bool stepEnded = false;
        bool scanEnded = false;
    };

    // Scans one list; the plain way or through the session's index.
    void ScanList(SpaceWorld& shots, ShotList list, Scan& scan);
    void TestObject(SpaceWorld& shots, GObj& object, Scan& scan);
    // A hostile ship, station, turret or beacon was struck.
    void StrikeObject(SpaceWorld& shots, GObj& object, Scan& scan);
    void CopyShotFrom(const GBullet& other);

    int32_t shotKind_ = 0;
    int32_t specialKind_ = -1;
    GObj* shooter_ = nullptr;
    float lifetime_ = kDefaultLifetime;
    float shotAge_ = 0.0f;
    uint8_t splash_ = 0;
    int32_t hitClass_ = 5;
    uint8_t seeCloaked_ = 0;
    int32_t triggerSlot_ = 0;
    std::unique_ptr<GBullet> copy_;
    uint8_t isCopy_ = 0;
    float blendTime_ = 0.66667f;
    uint8_t blendForward_ = 1;
};
