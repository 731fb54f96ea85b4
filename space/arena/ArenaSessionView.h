#pragma once

#include "space/SessionView.h"

#include <functional>

class ArenaView;

// The session view answered by the current `ArenaView`: made with a way to reach the
// session the owner holds now, it forwards each question to that session's own, and
// while there is none it answers "none" (no session, null, false, 0, an empty text).
// It holds nothing of the session, so it may outlive any number of them.
class ArenaSessionView final : public SessionView {
public:
    using CurrentSession = std::function<ArenaView*()>;

    explicit ArenaSessionView(CurrentSession current);

    bool HasSession() const override;
    const GObj* PlayerShip() const override;
    const GObj* FindObject(int32_t id) const override;
    void ForEachObject(const std::function<void(const GObj&)>& visit) const override;
    bool PlayerSeesCloaked() const override;
    int32_t ShownStarSystemId() const override;
    const ClientStarSystem* ShownStarSystem() const override;
    const ClientPlanet* CurrentPlanet() const override;
    bool IsInSpace() const override;
    bool IsOnSurface() const override;
    bool IsDockedScreenUp() const override;
    const std::string& LocationText() const override;
    float StarRadius() const override;
    float SolarIntensity(float distance, float starSize, int starType) const override;
    uint32_t StarLightColor(int32_t systemId) const override;
    const SpaceSpriteSet* SpaceSprites() const override;
    TravelState GetTravelState() const override;
    bool IsWarpEngaged() const override;
    bool IsGoToMode() const override;
    bool IsEnterModeOn() const override;
    bool IsDueling() const override;
    bool IsCommAlertOn() const override;
    bool IsEditMode() const override;
    bool IsEditorOrObserver() const override;
    bool IsInterfaceScreenOpen() const override;
    const AutopilotPair* Autopilot() const override;
    uint8_t ControlFlags() const override;
    BarReading EnergyBar() const override;
    BarReading ShieldBar() const override;
    float Energy() const override;
    Brisk::Rect ViewRect() const override;
    Brisk::Vector2 ScreenToWorld(int32_t x, int32_t y) const override;
    bool IsInsideArena(float x, float y) const override;
    int GalaxyMapZoom(bool radarMap) const override;

private:
    ArenaView* Current() const;

    CurrentSession current_;
};
