#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class GObj;
class GPlanetSurface;

// What a shot, beam or missile did to the player's ship on touching it, as the
// weapons decide: nothing more, a push that bounces the ship off the shot (with the
// push's direction and the shot's velocity), and whether a weapon hit is shown.
struct ShotContactResult {
    bool push = false;
    Brisk::Vector2 pushDirection;
    Brisk::Vector2 shotVelocity;
    bool weaponHit = false;
};

// What the player's ship (GPlayerShip and its flight) needs of the in-space session
// and the client: the clock, the account, the ship's energy, fuel, shields and travel
// state as the session keeps them, the status line, the session's objects and places,
// the smoke and sounds, the weapons' answers when the ship touches a shot or a mine,
// the object requests' timer and the clock-correction sampler.
//
// The session installs it for its life. While none is installed there is no session
// for the player's ship: its flight step does nothing, its clock is the program's
// millisecond clock, and its shield text stays hidden.
class PlayerShipSession {
public:
    virtual ~PlayerShipSession() = default;

    // --- the clock and the client
    virtual uint32_t NowMs() const = 0;
    virtual bool IsStaffAccount() const = 0;
    virtual bool IsDockedScreenUp() const = 0;
    // The option "Always Show My Shields Text".
    virtual bool AlwaysShowsOwnShields() const = 0;

    // --- the player's ship as the session keeps it
    virtual float GetEnergy() const = 0;
    // Clamped by the session.
    virtual void SetEnergy(float energy) = 0;
    virtual float GetWarpFuel() const = 0;
    // The warp fuel a jump through a tunnel takes.
    virtual float WarpFuelNeeded() const = 0;
    // The shields as a fraction of their capacity.
    virtual float GetShieldFraction() const = 0;
    virtual float GetMaxSpeed() const = 0;
    virtual float GetThrustPower() const = 0;
    // 0 in a place, 1 and 2 leaving it, 3 to 5 in warp.
    virtual int32_t GetTravelState() const = 0;
    virtual void SetTravelState(int32_t state) = 0;
    virtual bool IsEnterModeOn() const = 0;
    virtual bool IsEnterBlocked() const = 0;
    virtual bool IsDueling() const = 0;
    virtual bool IsThrustHeld() const = 0;
    virtual bool IsConnectionLive() const = 0;
    virtual void ShowStatus(const std::string& text, float seconds) = 0;

    // --- the session's objects and places
    // The objects of the session's draw list, in drawing order.
    virtual std::vector<GObj*> Objects() const = 0;
    // The shown planet surface; null in space.
    virtual const GPlanetSurface* PlanetSurface() const = 0;
    // Where the current star system lies in the galaxy.
    virtual Brisk::Vector2 CurrentSystemGalaxyPosition() const = 0;
    // A star system chosen at random, its galaxy position; false when it is missing.
    virtual bool PickRandomSystem(Brisk::Vector2& galaxyPosition) = 0;
    // The galaxy knows the warp tunnel's destination: its system id.
    virtual bool FindTunnelDestination(const GObj& tunnel, int32_t& systemId) const = 0;
    virtual bool IsApproachingOwnObject(const GObj& object) const = 0;

    // --- effects, sounds and weapons
    virtual void SpawnSmokePuffs(const GObj& ship, float size) = 0;
    virtual void PlaySound(int32_t soundId, int32_t volume) = 0;
    // A hostile shot or a missile at its closest approach overlaps the player's ship
    // `distance` from it, or a beam (distance -1) may: the weapons judge it (spent
    // shots, the special weapons' drain, engine stop and forced turn, the damage, the
    // sparks of an explosion) and answer whether it pushes the ship.
    virtual ShotContactResult OnShotContact(GObj& ship, GObj& shot, float distance, float dt) = 0;
    // A hostile mine the ship came closest to and now leaves: it goes off.
    virtual void TriggerMine(GObj& mine) = 0;

    // --- requests
    // An object request was sent less than a second ago.
    virtual bool IsStateTimerActive() const = 0;
    virtual void SetStateTimer(int32_t objectId) = 0;
    virtual void AddCorrectionSample(float sample) = 0;
};
