#pragma once

#include "engine/core/Geometry.h"
#include "space/ObjectLighting.h"
#include "space/ObjectSurroundings.h"

#include <cstdint>
#include <vector>

class ClientPlanet;
class ClientStarSystem;
class GAsteroidBelt;
class GObj;
class GPlanetSurface;
class SpaceWorld;

// The place the world's objects are in: the star system shown, the planet surface
// when one is the location, whether a docked screen hides it, and the answers the
// objects ask of it (their light, gravity, surface friction, free places). The
// in-space session owns one and changes it as the player moves; the objects reach it
// as their ObjectLighting and ObjectSurroundings. It reads the session's travel
// state for the warp question and the world's registry for the bodies in the way.
// Nothing fails here: without a shown system there is no gravity, full light, every
// place is free and engagements are not timed; without a surface record the surface
// answers no surface.
class WorldPlace final : public ObjectLighting, public ObjectSurroundings {
public:
    // `travelState` is the session's travel state, read for IsInWarp.
    WorldPlace(SpaceWorld& world, const int32_t& travelState);
    WorldPlace(const WorldPlace&) = delete;
    WorldPlace& operator=(const WorldPlace&) = delete;

    // --- ObjectLighting and ObjectSurroundings
    const ClientStarSystem* ShownStarSystem() const override { return starSystem_; }
    // A surface is the location and no docked screen is up.
    bool IsOnSurface() const override { return onSurface_ && !dockedScreenUp_; }
    const ClientPlanet* CurrentPlanet() const override { return surfacePlanet_; }
    // The star's light at a distance; a star size of -9 or less takes the shown
    // system's star (full light without one).
    float SolarIntensity(float distance, float starSize, int starType) const override;
    float SurfaceCoefficient(int32_t objectType) const override;
    Brisk::Vector2 GravityAt(float x, float y, float range) const override;
    float StarRadius() const override { return starRadius_; }
    bool IsInWarp() const override { return travelState_ >= 3 && travelState_ <= 5; }
    bool EngagementTimersApply() const override;
    // On a surface: clear of its walls (and, with checkHostile, of hostile ground
    // defences); in space: clear of the star, the belts and the other bodies.
    bool IsFreeLocation(const Brisk::Vector2& point, float radius, const GObj* self, bool checkHostile) const override;

    // --- the place shown
    // The shown system by its record (null: none) and its id, or both given apart
    // while the galaxy model lacks the record.
    void SetStarSystem(const ClientStarSystem* system);
    void SetShownSystem(int32_t systemId, const ClientStarSystem* system);
    int32_t GetStarSystemId() const { return starSystemId_; }
    // Open space of a system is the location, lit by the ambient light of space.
    void ShowOpenSpace(const ClientStarSystem& system, uint32_t locationId, float ambientLight);
    // A planet's (or moon's) surface is the location.
    struct Surface {
        const ClientPlanet* planet = nullptr;
        int32_t planetIndex = -1;
        int32_t moonIndex = -1;
        int32_t variant = 0;
        uint32_t locationId = 0;
        float ambientLight = 0.0f;
    };
    void ShowSurface(const ClientStarSystem& system, const Surface& surface);
    void SetLocationKind(int32_t kind) { locationKind_ = kind; }
    int32_t GetLocationKind() const { return locationKind_; }
    void SetOnSurface(bool on);
    // A surface is the location, whether or not a docked screen hides it.
    bool HasSurfaceLocation() const { return onSurface_; }
    void SetDockedScreenUp(bool up);
    bool IsDockedScreenUp() const { return dockedScreenUp_; }
    // Open space: no planet or moon is the location.
    void ClearPlanet();
    // The placement's arrival handling: on unless open space of the same system.
    struct Arrival {
        bool arriving = false;
        uint32_t record = 0;
        int32_t kind = -1;
    };
    void SetArrival(const Arrival& arrival) { arrival_ = arrival; }
    const Arrival& GetArrival() const { return arrival_; }
    int32_t GetPlanetIndex() const { return planetIndex_; }
    int32_t GetMoonIndex() const { return moonIndex_; }
    int32_t GetSurfaceVariant() const { return surfaceVariant_; }
    uint32_t GetLocationId() const { return locationId_; }
    float GetAmbientLight() const { return ambientLight_; }
    // The radius the star field keeps clear, taken from the shown system's star.
    void SetStarRadius(float radius) { starRadius_ = radius; }
    // The current planet or moon: the surface's, else the shown system's by index.
    const ClientPlanet* GetCurrentPlanet() const;
    // The player's packed location; a docked session counts as at the port.
    int32_t GetCurrentLocation() const;
    // A system is shown in open space and no docked screen is up.
    bool IsInSpace() const;
    // The surface of the planet the player is on, outside docked screens; null when none.
    const GPlanetSurface* ShownSurface() const;
    // Whether a circle stays clear of the surface's walls (and, with checkHostile, of
    // hostile ground defences). False without a surface.
    bool IsSurfaceSpotFree(const Brisk::Vector2& point, float radius, const GObj* self, bool checkHostile) const;
    // The nearest object of a type (32: any; negative: a mask of type bits) whose
    // centre is within range of its scaled radius; null when none within 10000.
    GObj* FindNearestObject(int32_t typeMask, float x, float y, float range, float radiusScale, bool inShipSet) const;
    // The listed belts, and the first other body (not the star) a circle touches.
    std::vector<GAsteroidBelt*> ListedBelts() const;
    const GObj* BodyAt(float x, float y, float radius) const;
    // A place the player's ship (or a 32-unit circle without one) fits.
    bool IsFreeSpotForShip(const Brisk::Vector2& point) const;
    // A free spot for the ship spiralling out from the point; the point itself after
    // 320 tries.
    Brisk::Vector2 FindFreeSpotNear(const Brisk::Vector2& point) const;
    // A warp tunnel within 1300 of the ship or, with alsoPort, a port within 250;
    // true without a ship.
    bool IsNearWarpOrPort(bool alsoPort) const;
    // Where the player is: the ship in space, the planet on its surface; false (and
    // the point untouched) anywhere else.
    bool GetPlayerPosition(Brisk::Vector2& position) const;
    // The square the objects may be in: the surface's 8192 from its corner, or 5000
    // each way around a system's star.
    static constexpr double kSystemRadiusSquared = 25000000.0;
    void GetArenaBounds(float& minX, float& minY, float& maxX, float& maxY) const;
    // Within the square and, in open space, the system's circle.
    bool IsInsideArena(float x, float y) const;
    // How far a pick reaches: the surface's diagonal or the system's width.
    float GetPickRange() const;
    // The distance from the player's ship (the origin without one).
    float DistanceToPlayer(const Brisk::Vector2& point) const;

private:
    // The world's registry lists turrets among the fixed bodies on a shown surface.
    void TellRegistry();

    SpaceWorld& world_;
    const int32_t& travelState_;
    const ClientStarSystem* starSystem_ = nullptr;
    int32_t starSystemId_ = -1;
    const ClientPlanet* surfacePlanet_ = nullptr;
    int32_t locationKind_ = 8;
    uint32_t locationId_ = 0xFFFFFFFFu;
    int32_t planetIndex_ = -1;
    int32_t moonIndex_ = -1;
    int32_t surfaceVariant_ = 0;
    float ambientLight_ = 0.4f;
    float starRadius_ = 100.0f;
    bool onSurface_ = false;
    bool dockedScreenUp_ = false;
    Arrival arrival_;
};
