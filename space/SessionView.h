#pragma once

#include "engine/core/Geometry.h"
#include "space/TravelState.h"

#include <cstdint>
#include <functional>
#include <string>

class AutopilotPair;
class ClientPlanet;
class ClientStarSystem;
class GObj;
class SpaceSpriteSet;

// A bar of the HUD as the session fills it: a value and its maximum.
struct BarReading {
    int32_t value = 0;
    int32_t maximum = 0;
};

// What the HUD and the screens read of the in-space session, and nothing they could
// change it through. The shell hands one view for the client's life: a window that
// outlives a session (the galaxy map, the tutorial) keeps asking it, and while no
// session exists it answers "none": `HasSession` false, null objects, false, 0, an
// empty text.
class SessionView {
public:
    virtual bool HasSession() const = 0;
    // The player's ship and the world's objects.
    virtual const GObj* PlayerShip() const = 0;
    virtual const GObj* FindObject(int32_t id) const = 0;
    virtual void ForEachObject(const std::function<void(const GObj&)>& visit) const = 0;
    virtual bool PlayerSeesCloaked() const = 0;
    // The place shown.
    virtual int32_t ShownStarSystemId() const = 0;
    virtual const ClientStarSystem* ShownStarSystem() const = 0;
    virtual const ClientPlanet* CurrentPlanet() const = 0;
    virtual bool IsInSpace() const = 0;
    virtual bool IsOnSurface() const = 0;
    virtual bool IsDockedScreenUp() const = 0;
    virtual const std::string& LocationText() const = 0;
    virtual float StarRadius() const = 0;
    virtual float SolarIntensity(float distance, float starSize, int starType) const = 0;
    virtual uint32_t StarLightColor(int32_t systemId) const = 0;
    virtual const SpaceSpriteSet* SpaceSprites() const = 0;
    // The travel state and the modes.
    virtual TravelState GetTravelState() const = 0;
    virtual bool IsWarpEngaged() const = 0;
    virtual bool IsGoToMode() const = 0;
    virtual bool IsEnterModeOn() const = 0;
    virtual bool IsDueling() const = 0;
    virtual bool IsCommAlertOn() const = 0;
    virtual bool IsEditMode() const = 0;
    virtual bool IsEditorOrObserver() const = 0;
    virtual bool IsInterfaceScreenOpen() const = 0;
    // The autopilot (null without a session) and the control byte (`ControlBit`s).
    virtual const AutopilotPair* Autopilot() const = 0;
    virtual uint8_t ControlFlags() const = 0;
    // The bars.
    virtual BarReading EnergyBar() const = 0;
    virtual BarReading ShieldBar() const = 0;
    virtual float Energy() const = 0;
    // The view rectangle and the map zooms.
    virtual Brisk::Rect ViewRect() const = 0;
    virtual Brisk::Vector2 ScreenToWorld(int32_t x, int32_t y) const = 0;
    virtual bool IsInsideArena(float x, float y) const = 0;
    virtual int GalaxyMapZoom(bool radarMap) const = 0;

protected:
    ~SessionView() = default;
};
