#pragma once

#include "space/ships/PlayerShipSession.h"
#include "space/ships/RemoteShipSession.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ArenaView;
class ClientOptions;
class PlayerCondition;
class PlayerFlight;
class SpaceWorld;

// The session as the ships see it: the player's ship (PlayerShipSession) and the
// other ships (RemoteShipSession) ask it for the clock and the server's lag, the
// frame rate, the account, the player's energy, fuel, shields, controls and travel
// state, the status line, the world's objects, places and effects, and they hand it
// the shots and mines they touch and the clock-correction samples. The session
// installs it for its life, in the slots where the ships find it.
//
// It answers from the flight and the condition of the player's ship and from the
// world; the back-reference to the session (ArenaView) is for what stays there: the
// shown system and its bodies, the docked screen, the travel state, the connection,
// the effects, the sounds and the weapon fire. The frame rate, the staff account, the
// request timer and the clock offset are the client's: without one the frame rate is
// taken as 60, the account is not staff, no timer runs and a correction is logged as
// not handled. Without a ship or character record its figures read as none.
class PlayerShipLink final : public PlayerShipSession, public RemoteShipSession {
public:
    // The game link brings messages: the game connection within the last 3 s, and
    // within the last 0.8 s it or the datagram connection. Landing and docking wait
    // for a live link.
    static constexpr int64_t kLiveLinkMs = 3000;
    static constexpr int64_t kFreshLinkMs = 800;
    static constexpr size_t kCorrectionSamples = 64;
    // Beyond what the ships ever send (a gap under 300): such a sample is dropped.
    static constexpr float kLargestCorrectionSample = 1000.0f;

    PlayerShipLink(ArenaView& view, SpaceWorld& world, PlayerFlight& flight, PlayerCondition& condition,
                   const ClientOptions* options);
    PlayerShipLink(const PlayerShipLink&) = delete;
    PlayerShipLink& operator=(const PlayerShipLink&) = delete;

    // --- both: the clock, the docked screen, the surface, smoke and sounds
    uint32_t NowMs() const override;
    bool IsDockedScreenUp() const override;
    const GPlanetSurface* PlanetSurface() const override;
    void SpawnSmokePuffs(const GObj& ship, float size) override;
    void PlaySound(int32_t soundId, int32_t volume) override;

    // --- PlayerShipSession
    bool IsStaffAccount() const override;
    bool AlwaysShowsOwnShields() const override;
    float GetEnergy() const override;
    void SetEnergy(float energy) override;
    float GetWarpFuel() const override;
    float WarpFuelNeeded() const override;
    float GetShieldFraction() const override;
    float GetMaxSpeed() const override;
    float GetThrustPower() const override;
    int32_t GetTravelState() const override;
    void SetTravelState(int32_t state) override;
    bool IsEnterModeOn() const override;
    bool IsEnterBlocked() const override;
    bool IsDueling() const override;
    bool IsThrustHeld() const override;
    bool IsConnectionLive() const override;
    // A refusal on the status line.
    void ShowStatus(const std::string& text, float seconds) override;
    std::vector<GObj*> Objects() const override;
    Brisk::Vector2 CurrentSystemGalaxyPosition() const override;
    bool PickRandomSystem(Brisk::Vector2& galaxyPosition) override;
    bool FindTunnelDestination(const GObj& tunnel, int32_t& systemId) const override;
    bool IsApproachingOwnObject(const GObj& object) const override;
    ShotContactResult OnShotContact(GObj& ship, GObj& shot, float distance, float dt) override;
    void TriggerMine(GObj& mine) override;
    bool IsStateTimerActive() const override;
    void SetStateTimer(int32_t objectId) override;
    // Every 64 samples the server clock's offset moves by twice their mean (in
    // milliseconds), or one step towards 0 when that rounds to nothing.
    void AddCorrectionSample(float sample) override;

    // --- RemoteShipSession
    float ServerTimeLag(uint32_t stamp) const override;
    float AveragedFrameRate() const override;
    bool IsFrameRateHigh() const override;
    bool PlayerReadsShields() const override;
    std::vector<GObj*> FixedBodies() const override;
    int32_t EffectCount() const override;
    void SpawnExhaust(const ShipExhaust& exhaust) override;
    void OnWeaponFired(const ShipWeaponFire& fire) override;

private:
    void ApplyClockCorrection();

    ArenaView& view_;
    SpaceWorld& world_;
    PlayerFlight& flight_;
    PlayerCondition& condition_;
    const ClientOptions* options_;
    std::array<float, kCorrectionSamples> correctionSamples_{};
    size_t correctionIndex_ = 0;
};
