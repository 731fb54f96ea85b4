#pragma once

#include "space/SessionCommands.h"
#include "space/SessionView.h"

#include <functional>

class ArenaView;

// The session view and the session commands answered by the current `ArenaView`: the
// shell makes one for the client's life with a way to reach the session it holds now,
// and hands it to the HUD, the galaxy map and the tutorial. Each member forwards to
// the session's own; while there is none a question answers "none" and a command is
// logged as not handled and does nothing.
class ArenaSessionView final : public SessionView, public SessionCommands {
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

    void SetGoToMode(bool on) override;
    void SetEnterMode(bool on) override;
    void ToggleAnchor() override;
    void AnchorShip() override;
    void ResumeAutopilot() override;
    void ResetAutopilot() override;
    int32_t SetMapCourse(int32_t systemId) override;
    void GoToPointInSystem(int32_t systemId, float x, float y) override;
    void GoToPoint(Brisk::Vector2 point, const AutopilotPointOrder& order) override;
    void DeferScreenClose(bool deferred) override;
    void SetRadarPanel(int32_t mode) override;
    void SetHudLayout(int32_t x, int32_t y) override;
    void SetInterfaceScreenOpen(bool open) override;
    void SetGalaxyMapZoom(bool radarMap, int level) override;
    void SetCommAlert(bool on) override;
    void EndDuel() override;
    void ShowNotice(const std::string& text, float seconds) override;
    void SetShields(float value) override;
    void SetEnergy(float value) override;
    void NoteHardwareUse(int32_t kind) override;
    void StampMineDeployment(int64_t ms) override;
    int32_t LaunchMissile(int32_t hardwareKind) override;
    void ChangePlayerHull(int32_t model) override;
    void PlaySound(int32_t soundId, int32_t volume) override;
    int32_t AddProp(std::unique_ptr<GObj> prop) override;
    void MoveProp(int32_t id, Brisk::Vector2 point) override;
    void RemoveProp(int32_t id) override;

private:
    // The session now, or null; a command without one is logged under `call`.
    ArenaView* Current() const;
    ArenaView* ForCommand(const char* call) const;

    CurrentSession current_;
};
