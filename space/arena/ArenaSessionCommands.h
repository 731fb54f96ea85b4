#pragma once

#include "space/SessionCommands.h"

#include <functional>

class ArenaView;

// The session commands carried out by the current `ArenaView`: made with a way to reach
// the session the owner holds now, it forwards each command to that session's own, and
// while there is none it logs the command as not handled and does nothing (a launch or
// a prop answers 0). It holds nothing of the session, so it may outlive any number of them.
class ArenaSessionCommands final : public SessionCommands {
public:
    using CurrentSession = std::function<ArenaView*()>;

    explicit ArenaSessionCommands(CurrentSession current);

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
    ArenaView* ForCommand(const char* call) const;

    CurrentSession current_;
};
