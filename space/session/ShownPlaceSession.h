#pragma once

#include "engine/core/Geometry.h"
#include "game/ShownPlace.h"
#include "game/SunlightLevels.h"
#include "game/colony/PlanetTypeNames.h"
#include "game/galaxy/PlanetObjects.h"
#include "game/galaxy/StarSystemRefresh.h"
#include "game/galaxy/StationRefresh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class ArenaView;
class ClientCommodity;
class ClientPlanet;
class ClientStarSystem;
class GObj;
class PlanetSurfaceImages;
class SpaceWorld;
class WorldPlace;

// The place the in-space session shows, as the player enters it and as the world
// model changes it: entering open space of a system (its star, planets, moons,
// station, belts and tunnels, taken from the system's cache or built from the
// records), waiting for a system's planet list when a placement came first, entering
// a planet's surface with its ground objects, and bringing what is shown in step with
// star-system, planet and station records that change or go. It is the world model's
// ShownPlace, StarSystemRefresh, PlanetObjects, StationRefresh, SunlightLevels and
// PlanetTypeNames, installed by the session for its life.
//
// It changes the place (WorldPlace) and the objects (SpaceWorld) it is given; the
// back-reference to the session is for what stays the session's: the travel state,
// the star field, the surface's terrain, the radar's panel, the status line's mode
// label, the objects' roles and the view rectangle. Nothing here reports to the
// user: a system or body without a record changes nothing, a record for a place the
// player is not at has nothing to show, a belt description the belt refuses makes no
// belt, and the owner's redraw hooks, when missing, are logged as not handled.
class ShownPlaceSession final : public ShownPlace,
                                public StarSystemRefresh,
                                public PlanetObjects,
                                public StationRefresh,
                                public SunlightLevels,
                                public PlanetTypeNames {
public:
    // What the owner hands for the screens the place's changes redraw; each may be empty.
    struct Hooks {
        // The open port and star-dock screens of the shown system's station redraw
        // their figures after its data changed (only the rows of `changed` when one of
        // its goods is named); the holdings screen counts its hops again after a route
        // table came.
        std::function<void(int32_t systemId, const ClientCommodity* changed)> refreshPortScreens;
        std::function<void()> refreshHoldings;
    };

    ShownPlaceSession(ArenaView& view, SpaceWorld& world, WorldPlace& place, Hooks hooks);
    ~ShownPlaceSession() override;
    ShownPlaceSession(const ShownPlaceSession&) = delete;
    ShownPlaceSession& operator=(const ShownPlaceSession&) = delete;

    // --- ShownPlace, SunlightLevels, PlanetTypeNames
    int ShownStarSystemId() const override;
    bool IsInSpace() const override;
    int CurrentLocation() const override;
    float SolarIntensity(float distance, float starSize, int starType) const override;
    std::string PlanetTypeName(int planetType, int flag) const override { return GetPlanetTypeName(planetType, flag != 0); }
    static std::string GetPlanetTypeName(int32_t type, bool plain);

    // --- StarSystemRefresh, PlanetObjects, StationRefresh (ShownPlaceSessionRefresh.cpp)
    // The rebuilds a changed system record asks for: those of the shown system act on
    // its bodies, a new star look reaches a cached star too; a system the session
    // neither shows nor keeps changes nothing.
    void RefreshStarSystem(int systemId, SystemRefresh what) override;
    // The shown system's record goes: its bodies let go of it and leave the arena.
    void ShowNoStarSystem() override;
    void RefreshHoldings() override;
    void RefreshBodyObject(int location) override;
    void SetDefenceOwnership(int team, int owner) override;
    void PlaceSurfaceObject(const SurfaceObjectRecord& record) override;
    void RefreshSurface(int location) override;
    void SyncStationObject(int systemId) override;
    void RemoveStationObject(int systemId) override;
    void RefreshPortScreens(int systemId) override;
    void RefreshPortCommodity(int systemId, const ClientCommodity& changed) override;

    // --- the shown system's bodies (ShownPlaceSessionBodies.cpp); each does nothing
    // without a shown system
    // Replaces the star; it stands at the origin of the system.
    void CreateStar();
    // The planets and their moons, each record marked protected with its system.
    void CreatePlanetBodies(bool removeOld);
    void CreatePlanetBody(const ClientPlanet& record);
    // The station of the system's trading port, when it has one.
    void CreateStation();
    // One belt per description the belt accepts; the old belts go first.
    void CreateAsteroidBelts();
    bool AreBeltsCreated() const { return beltsCreated_; }
    // A tunnel toward each linked system, 4500 from the star, labelled where it
    // crosses the border of protected space.
    void CreateProtectedSpaceTunnels();
    // The light of the system's star (-1: the shown one), lightened toward white;
    // the light of a class-0 star without a system.
    uint32_t GetStarLightColor(int32_t systemId) const;
    // Lights every lit picture drawn from now on with that star's light (-1: the
    // shown system's); the session puts white light back when it ends.
    void ApplyStarLight(int32_t systemId);
    // The shown system's star radius: the star field keeps its middle clear of stars
    // within it, and the flight's and the autopilot's star tests use it. Nothing
    // changes without a shown system.
    void ApplySystemBackground();

    // --- entering places (ShownPlaceSession.cpp)
    // Empties the location; with keepInCache the bodies of open space go into the
    // shown system's cache entry instead of being deleted.
    void ClearObjects(bool keepInCache);
    // Open space of a system (null: the current one); nothing without either.
    void EnterStarSystem(const ClientStarSystem* system);
    // Open space of a system whose planet list has not come yet: the system is shown
    // at once, and its bodies are built (as EnterStarSystem builds them) when the list
    // arrives. A new placement before then drops the wait.
    void AwaitStarSystem(const ClientStarSystem& system);
    // A planet's (or moon's) surface in a system whose planet list has not come yet:
    // the system is shown at once and the surface entered (as EnterSurface enters it)
    // when the list arrives. With the list there already the surface is entered now.
    void AwaitSurface(const ClientStarSystem& system, int32_t planetIndex, int32_t moonIndex, int32_t variant);
    bool IsAwaitingSystem() const { return awaitedSystemId_ >= 0; }
    // Tells the open galaxy map the player entered a system.
    void ShowEnteredSystemOnMaps(int32_t systemId);
    // A planet's (or moon's) surface; null and -1 keep the current values. A moon
    // index above 4 (255 among them) is the planet itself.
    void EnterSurface(const ClientStarSystem* system, int32_t planetIndex, int32_t moonIndex, int32_t variant);
    // The location bar's text; in U.N. space with " (UN)" and the status line's label.
    void SetLocationText(const std::string& text, bool inUN);
    const std::string& GetLocationText() const { return locationText_; }
    int32_t GetLocationFontSize() const { return locationFontSize_; }
    bool IsInUNSpace() const { return inUNSpace_; }
    // The location's text, "unknown sysname" while there is none.
    std::string GetLocationName() const;
    // The system's flying area: outside the star field's inner edge, within 5000.
    bool IsInSystemBounds(float x, float y) const;

    // --- the planet surface shown (ShownPlaceSessionSurface.cpp)
    // The take-off tunnel of the surface, at its launch tile; the one there is reused.
    void CreateWarpTunnels();
    // One ground object of the surface: a turret, a mine or an alien, made or updated.
    GObj* CreateSurfaceObject(const SurfaceObjectRecord& record);
    // A colony's dome on the surface (kind 23 standing, 24 destroyed), made or updated.
    GObj* ShowBiodomeGround(int32_t kind, int32_t id, int32_t owner, const Brisk::Vector2& place, int32_t team);
    // The ground defences' pictures for the surface shown.
    PlanetSurfaceImages& GetSurfaceImages() { return *surfaceImages_; }
    // Counts the domes shown, so that what lists them knows to look again.
    int32_t GetSurfaceChanges() const { return surfaceChanges_; }

private:
    // StarSystemRefresh: systems that end together (a galaxy's) take their cached
    // bodies with them; reached only through the role.
    void StarSystemsEnded(std::span<const int> systemIds) override;
    // The awaited system's planet list has come: its open space, or the surface its
    // placement named, is entered and the wait ends.
    void EnterAwaitedPlace();
    // The star, the planets and moons and the station of a system not cached.
    void BuildSystemBodies();
    // The shown system's planets, moons and station brought in step with its records:
    // a body whose record left the list goes, a record without a body gets one, the
    // station follows the port; bodies already right stay.
    void SyncSystemBodies();
    void SyncShownStation();
    // A star's look and name taken from its record again; nothing for a star without one.
    void RefreshStarObject(int32_t systemId);
    // The star, planets, moons and station of the shown system let go of their
    // records and leave the arena.
    void DropShownBodies();
    // The owner's redraw of the shown system's open port screens; all their rows, or
    // only those of one changed item.
    void RefreshPortScreensFor(int systemId, const ClientCommodity* changed);
    // Whether the arena holds the open-space bodies of that system now.
    bool ShowsBodiesOf(int32_t systemId) const { return systemId >= 0 && bodiesSystemId_ == systemId; }
    // Gives a body its session, place and depth and enters it.
    void PlaceBody(GObj* body, uint32_t location, float x, float y, int32_t depth);
    // The radar zooms to the scale of the place entered.
    void ZoomRadar(bool surface);

    ArenaView& view_;
    SpaceWorld& world_;
    WorldPlace& place_;
    Hooks hooks_;
    // The system the galaxy map was last told the player entered; -1 before any.
    int32_t systemShownOnMaps_ = -1;
    // The system a placement showed before its planet list came (-1: none), and the
    // system whose open-space bodies the arena holds (-1: none).
    int32_t awaitedSystemId_ = -1;
    int32_t bodiesSystemId_ = -1;
    // The surface the awaited system's placement named; planet -1: open space.
    struct AwaitedSurface {
        int32_t planet = -1;
        int32_t moon = -1;
        int32_t variant = -1;
    };
    AwaitedSurface awaitedSurface_;
    bool beltsCreated_ = false;
    std::string locationText_;
    int32_t locationFontSize_ = 16;
    bool inUNSpace_ = false;
    std::unique_ptr<PlanetSurfaceImages> surfaceImages_;
    int32_t surfaceChanges_ = 0;
};
