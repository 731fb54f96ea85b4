#pragma once

#include "space/SessionCommands.h"
#include "space/SessionView.h"

class ArenaView;

// The session view and the session commands answered by an `ArenaView`, each member
// forwarding to the session's own: what the HUD and the screens are handed while the
// session is still one object. It must not outlive the session it was made for.
class ArenaSessionView final : public SessionView, public SessionCommands {
public:
    explicit ArenaSessionView(ArenaView& arena)
        : arena_(arena)
    {
    }

    const GObj* PlayerShip() const override;
    const GObj* FindObject(int32_t id) const override;
    void ForEachObject(const std::function<void(const GObj&)>& visit) const override;
    bool PlayerSeesCloaked() const override;
    uint32_t NowMs() const override;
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
    const AutopilotPair& Autopilot() const override;
    const ShipControls& Controls() const override;
    BarReading EnergyBar() const override;
    BarReading ShieldBar() const override;
    float Energy() const override;
    Brisk::Rect ViewRect() const override;
    Brisk::Vector2 ScreenToWorld(int32_t x, int32_t y) const override;
    bool IsInsideArena(float x, float y) const override;
    int GalaxyMapZoom(bool radarMap) const override;

    void SetGoToMode(bool on) override;
    void SetEnterMode(bool on) override;
    void ToggleAnchor() override;
    void ResumeAutopilot() override;
    void SwitchAutopilot() override;
    void ResetAutopilot() override;
    int32_t SetCourseToSystem(int32_t systemId) override;
    void GoToPointInSystem(int32_t systemId, float x, float y) override;
    void DeferScreenClose(bool deferred) override;
    void SetRadarPanel(int32_t mode) override;
    void SetHudLayout(int32_t x, int32_t y) override;
    void SetInterfaceScreenOpen(bool open) override;
    void SetGalaxyMapZoom(bool radarMap, int level) override;
    void SetCommAlert(bool on) override;
    void EndDuel() override;
    void ShowStatusLine(const std::string& text, double seconds) override;
    void SetShields(float value) override;
    void SetEnergy(float value) override;
    void NoteHardwareUse(int32_t kind) override;
    void StampMineDeployment(int64_t ms) override;
    void PlaySound(int32_t soundId, int32_t volume) override;
    bool SendEditorCommand(int32_t id) override;

private:
    ArenaView& arena_;
};
