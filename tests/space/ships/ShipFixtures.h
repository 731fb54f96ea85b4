/*
 * Lets ship code run without a game around it. One recording object implements both the player's
 * and the remote ships' session interface, answers the ships' questions from public fields or
 * constants and appends much of what they ask for to vectors. A small world builds the star
 * system, place, viewpoint and roles and installs them with that recorder in the service slots. A
 * test creates the world first, sets fields such as now or energy, runs its ships and then reads
 * the vectors.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/GObj.h"
#include "space/ships/PlayerShipSession.h"
#include "space/ships/RemoteShipSession.h"
#include "tests/space/SpaceFixtures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KvTest {

// The session as the ships see it: answers from fields and records what the ships
// ask it to do. The clock is the field `now`, moved by the tests.
class RecordingShipSession : public PlayerShipSession, public RemoteShipSession {
public:
    uint32_t NowMs() const override { return now; }
    float ServerTimeLag(uint32_t) const override { return lag; }
    float AveragedFrameRate() const override { return frameRate; }
    bool IsFrameRateHigh() const override { return frameRateHigh; }
    bool IsStaffAccount() const override { return false; }
    bool IsDockedScreenUp() const override { return docked; }
    bool AlwaysShowsOwnShields() const override { return false; }
    bool PlayerReadsShields() const override { return false; }
    float GetEnergy() const override { return energy; }
    // Writes the field that GetEnergy reads, so energy a ship spends is already gone at its next
    // query. No history is kept: a test sees just the last value.
    void SetEnergy(float value) override { energy = value; }
    float GetWarpFuel() const override { return warpFuel; }
    // With the default warpFuel of 10 the need is a tenth of the stock. A test that wants too
    // little fuel sets warpFuel below 1.
    float WarpFuelNeeded() const override { return 1.0f; }
    float GetShieldFraction() const override { return shieldFraction; }
    float GetMaxSpeed() const override { return 600.0f; }
    float GetThrustPower() const override { return 200.0f; }
    int32_t GetTravelState() const override { return travelState; }
    void SetTravelState(int32_t state) override { travelState = state; }
    bool IsEnterModeOn() const override { return enterMode; }
    bool IsEnterBlocked() const override { return false; }
    bool IsDueling() const override { return false; }
    bool IsThrustHeld() const override { return thrustHeld; }
    bool IsConnectionLive() const override { return true; }
    void ShowStatus(const std::string& text, float seconds) override { statuses.emplace_back(text, seconds); }
    // Returned by value, so a ship walks a copy of the list and later changes to the field do not
    // disturb that walk. The pointers are borrowed and the test keeps the objects alive.
    std::vector<GObj*> Objects() const override { return objects; }
    std::vector<GObj*> FixedBodies() const override { return fixedBodies; }
    int32_t EffectCount() const override { return 0; }
    const GPlanetSurface* PlanetSurface() const override { return nullptr; }
    Brisk::Vector2 CurrentSystemGalaxyPosition() const override { return {}; }
    bool PickRandomSystem(Brisk::Vector2&) override { return false; }
    bool FindTunnelDestination(const GObj&, int32_t&) const override { return false; }
    bool IsApproachingOwnObject(const GObj&) const override { return false; }
    void SpawnSmokePuffs(const GObj&, float) override {}
    void SpawnExhaust(const ShipExhaust&) override { ++exhausts; }
    void PlaySound(int32_t soundId, int32_t volume) override { sounds.emplace_back(soundId, volume); }
    void OnWeaponFired(const ShipWeaponFire& fire) override { fired.push_back(fire); }
    // The contact is not recorded and the answer is a value-initialised result, whatever the two
    // objects are.
    ShotContactResult OnShotContact(GObj&, GObj&, float, float) override { return {}; }
    void TriggerMine(GObj& mine) override { triggeredMines.push_back(&mine); }
    bool IsStateTimerActive() const override { return false; }
    void SetStateTimer(int32_t) override {}
    void AddCorrectionSample(float sample) override { corrections.push_back(sample); }

    // Starts well above zero so that a test can place events in the past: now - 5000 is 95000,
    // whereas starting from 0 the unsigned subtraction would wrap to a huge time.
    uint32_t now = 100000;
    float lag = 0.0f;
    float frameRate = 60.0f;
    bool frameRateHigh = true;
    bool docked = false;
    float energy = 1000.0f;
    float warpFuel = 10.0f;
    float shieldFraction = 1.0f;
    int32_t travelState = 0;
    bool enterMode = false;
    bool thrustHeld = false;
    std::vector<GObj*> objects;
    std::vector<GObj*> fixedBodies;

    std::vector<std::pair<std::string, float>> statuses;
    std::vector<std::pair<int32_t, int32_t>> sounds;
    std::vector<ShipWeaponFire> fired;
    std::vector<float> corrections;
    std::vector<GObj*> triggeredMines;
    int exhausts = 0;
};

// An open-space star system of an ordinary star, the recording sessions installed
// for the test's life: the ships move only where a system is shown.
struct ShipWorld {
    ShipWorld()
    {
        place.system = &system;
        place.starRadius = 100.0f;
    }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // three services leave their slots before the recorder, the roles, the place and the system
    // they refer to are gone.
    ClientStarSystem system{nullptr, 1};
    RecordingPlace place;
    FixedViewpoint viewpoint;
    // Roles that are not named here, such as world and triggers, keep their default values.
    ObjectRoles objects{.lighting = &place, .surroundings = &place, .viewpoint = &viewpoint};
    RecordingShipSession ships;
    Brisk::ScopedService<const ObjectRoles> objectsInstalled{objects};
    Brisk::ScopedService<PlayerShipSession> playerShipInstalled{ships};
    // The same recorder sits in both slots, so calls from player and remote ships end up in the
    // same vectors, in the order they were made.
    Brisk::ScopedService<RemoteShipSession> remoteShipsInstalled{ships};
};

}  // namespace KvTest
