#pragma once

#include "engine/core/Geometry.h"
#include "space/effects/EffectSpawner.h"
#include "space/arena/ArenaView.h"
#include "net/InSpaceSession.h"
#include "protocol/roles/SessionNotices.h"
#include "protocol/roles/SessionState.h"
#include "protocol/roles/SpaceCombat.h"
#include "protocol/roles/SpaceObjects.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ArenaView;
class PacketReader;
class SoundManager;
class SpaceWorld;
class GObj;
class Wnd;
struct CaptainEntry;
struct DuelNotice;

// The in-space session as the server's messages reach it: the protocol's handlers sit
// below the space layer and call up through the roles this class plays, installed by
// the session for its life. Each answer turns a message into a change of the world
// (SpaceWorld), of the player's flight state or of what the heads-up display shows,
// through the session's view it is made for. Nothing here reports to the user beyond
// what the message asks: a message for an object the world does not know changes
// nothing and is logged, a datagram that reads short is dropped, and a hook the
// client did not install (sound, the community or docked screens) is skipped.
// The combat messages fire, hit and batch on the view's weapons and effects, and
// the hit display and the player's ship destroyed are shown here with the view's
// spawners; a fire message on no mount or at no place, or a batch shot without a
// known shooter, is dropped.
class SessionAdapter final : public SpaceObjects,
                             public SessionNotices,
                             public SessionState,
                             public InSpaceSession,
                             public SpaceCombat {
public:
    // What the client hands the session for its messages; each may be null.
    struct Hooks {
        // The engine's music: without it no cue follows a large gain or loss.
        SoundManager* sound = nullptr;
        // The captains-in-system entry of a ship object (null when the list has none),
        // which names the ship when it appears, and the list's forgetting of the
        // captain of an object that left. Without them ships appear unnamed until
        // their captain's rank comes, and the list keeps the captains that left.
        std::function<const CaptainEntry*(uint32_t objectId)> findCaptain;
        std::function<void(uint32_t objectId)> captainLeft;
    };

    SessionAdapter(ArenaView& view, SpaceWorld& world, Hooks hooks);
    ~SessionAdapter();
    SessionAdapter(const SessionAdapter&) = delete;
    SessionAdapter& operator=(const SessionAdapter&) = delete;

    // --- SpaceObjects: the server's object records and events
    // (SessionAdapterObjects.cpp). An event for an id the world does not know
    // changes nothing and is logged.
    static constexpr float kRecordLimit = 20000.0f;
    static constexpr float kMovementLimit = 10000.0f;
    static constexpr int64_t kUnknownObjectAskSeconds = 3;
    static constexpr int64_t kUnknownObjectQuietMs = 3000;
    void CreateOrUpdate(const SpaceObjectRecord& record) override;
    // The object a record creates or updates; null when the record is refused (a
    // position, velocity or heading out of range) or names nothing the session makes.
    GObj* HandleNewObject(const SpaceObjectRecord& record);
    // The player's ship only leaves the ship set; any other object is removed.
    void RemoveObject(uint32_t id, int32_t fallbackId) override;
    // Type -1 is any type; `keep` spares objects of type 2.
    void RemoveObjectsOfType(int32_t type, bool keep) override;
    void SetLabel(uint32_t id, const std::string& text) override;
    // A captain's ship label: the rank title, a blank and the name.
    static std::string CaptainLabel(const CaptainEntry& captain);
    // A captain's ship takes its label (rank title and name) in the colour, or in its
    // team's colour when none is given, and the corporation as its team; an unknown
    // or unnamed object is left alone.
    void LabelCaptainShip(uint32_t id, const std::string& text, std::optional<uint32_t> color, int32_t team);
    void JumpObject(int32_t id, float x, float y) override;
    uint32_t PlayerLocation() const override;
    void ApplyMovement(const MovementState& state, float lag) override;
    void AddTurret(const TurretRecord& turret) override;
    // Hands a movement record to the ship or ball it names; 1 when applied, 0 when
    // not. An unknown id asks the server about it at most once in 3 seconds.
    int ApplyObjectState(const MovementState& state, float lag);
    // The server's placement: the next record of the player's ship tells the
    // autopilot and the camera; the ship (when there is one) moves there now.
    void PlacePlayerShip(const Brisk::Vector2& position);
    bool IsPlacementPending() const { return placementPending_; }
    // The owner's stamp of the last placement, for the unknown-object requests.
    void SetLocationChangeTime(int64_t tickMs) { locationChangeMs_ = tickMs; }
    int32_t GetUnknownObjectRequests() const { return unknownObjectRequests_; }

    // --- SessionNotices (SessionAdapterNotices.cpp)
    void SetTravelState(int state) override;
    void StartNoticeTimer(double seconds) override;
    bool IsEnterModeOn() const override;
    void SetEnterMode(bool on) override;
    bool OfferRecruitResult(int code) override;
    bool UsesSecondArrivalText() const override { return false; }
    // The chat line of the kind from the message catalogue (none without a chat
    // bar), and the music cue of a large gain or loss.
    void ReportStatChange(const StatChange& change) override;
    // The money and duel notice: its chat line by kind, naming the other party; kind
    // 21 starts the duel; the credits reach the character record.
    void HandleDuelMessage(const DuelNotice& notice);

    // --- SessionState (SessionAdapterState.cpp)
    void SetServerValue(uint32_t value) override { serverValue_ = value; }
    uint32_t GetServerValue() const { return serverValue_; }
    void ShowStatusText(const std::string& text) override;
    // A mode label over the status line, with its extra text (the followed captain).
    void SetModeIndicator(int indicator, bool on, const std::string& text) override;
    // The spectating state goes to the who-is-online list (through the community
    // screens; nowhere while none are installed).
    void TellWhoIsOnline(uint32_t objectId, uint32_t mode) override;
    // "Join Game?" in the HUD list; a prompt still open is closed for the new one.
    void ShowJoinGamePrompt() override;
    bool IsJoinGamePromptShown() const { return joinGameWnd_ != nullptr; }
    void SetSpectateMode(bool on) override;
    void ClearEnergy() override;

    // --- InSpaceSession (SessionAdapterState.cpp)
    void ShowStatusText(const std::string& text, double seconds) override;
    void ShowReconnectDialog() override;
    void HandleTurretAim(PacketReader& datagram) override;
    void HandleMovementDatagram(PacketReader& datagram) override;

    // --- SpaceCombat: the weapons' messages, the ship's status, the duel notice and
    // the escape pod, mines, pickups, the radar's portrait and the domes' fire
    // (SessionAdapterFire.cpp)
    void FireMountedWeapon(const MountedFire& fire) override;
    void SetShipStatus(const ShipStatus& status) override;
    void ShowDuelNotice(const DuelNotice& notice) override;
    void ShowWeaponHit(const WeaponEvent& hit) override;
    void FireWeapon(const WeaponEvent& shot) override;
    void OnEscapePod() override;
    void UpdateMine(uint32_t id, uint32_t v) override;
    void TurnIntoPickup(uint32_t id) override;
    void ShowRadarPortrait(uint32_t portrait, uint32_t layers, uint32_t extra) override;
    void DomeFire(const DomeShot& shot) override;
    int CurrentColonyLevel() const override;
    // One shot of the server's batch (SessionAdapterBatch.cpp): made where the server
    // saw it, unless its shooter is unknown, its numbers are no numbers, or it would
    // run out or fly away from the player before it could be seen.
    void SpawnBullet(const BulletRecord& bullet) override;
    // The time a batch shot has left to be seen: its lifetime less its age and the lag,
    // less a share for flying away from the player's place.
    static float BatchShotTimeLeft(float lifetime, float age, float lag, const Brisk::Vector2& position,
                                   const Brisk::Vector2& velocity, const Brisk::Vector2& player);
    static constexpr float kLeastBatchShotTime = 0.2f;

    // --- the hit display (SessionAdapterHitDisplay.cpp)
    static constexpr int32_t kSilentHit = 109;
    // What a weapon hit of the server shows: the anti-gravity weapon's tinted burst
    // with its sound, every other weapon's debris and explosions.
    static constexpr uint8_t kAntiGravityItem = 91;
    static constexpr int32_t kAntiGravityHitSound = 16;
    // The distance level (50 near to 200 far) scaled by strength / 500, at most 1.
    static int HitSoundLevel(float distance, float strength);

    // --- the player's ship destroyed and the escape pod (SessionAdapterHitDisplay.cpp)
    static constexpr int64_t kDestructionGapSeconds = 4;
    // A hit while the shields are down: once in 4 s (of this session's enter block
    // and of any session's last destruction) the ship's debris and hit show, entering
    // is blocked and the escape pod's notice follows. Nothing without a player ship.
    void OnPlayerShipDestroyed(int32_t sourceId, int32_t damageKind);

private:
    // A hit to show: kind 1 shows debris at the object (an explosion at the point
    // when the object is gone), kind 9 an impact ring; the sound (none for 109)
    // plays by the distance to the player's ship and the hit's strength.
    struct HitDisplay {
        int32_t kind = 0;
        int32_t objectId = -1;
        Brisk::Vector2 point;
        Brisk::Vector2 secondPoint;
        float strength = 0.0f;
        // The debris of kind 1.
        EffectSpawner::DebrisSpawn debris;
        int32_t soundId = kSilentHit;
        float extra = 0.0f;
    };
    void ShowHitEffect(const HitDisplay& hit);
    HitDisplay WeaponHitDisplay(const WeaponEvent& hit);
    // The escape pod: entering is no longer blocked; the status line says so unless
    // the player duels or has no ship record.
    void EscapePodNotice();

    // The captains-in-system entry of an object; null without one or without the list.
    const CaptainEntry* FindCaptain(uint32_t objectId) const;

    ArenaView& view_;
    SpaceWorld& world_;
    Hooks hooks_;
    bool placementPending_ = false;
    int64_t unknownObjectAskTime_ = 0;
    int64_t locationChangeMs_ = 0;
    int32_t unknownObjectRequests_ = 0;
    uint32_t serverValue_ = 0;
    Wnd* joinGameWnd_ = nullptr;
};
