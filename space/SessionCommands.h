#pragma once

#include <cstdint>
#include <string>

// The few things the HUD changes in the in-space session: the modes, the autopilot's
// courses, the screen and panel states the session keeps, the bars it shows, the
// duel, the status line, the hardware marks, a sound, an editor command. The shell
// hands it to the HUD through a forwarder that outlives the session; with no session
// a command is logged as not handled and does nothing.
class SessionCommands {
public:
    virtual void SetGoToMode(bool on) = 0;
    virtual void SetEnterMode(bool on) = 0;
    virtual void ToggleAnchor() = 0;
    virtual void ResumeAutopilot() = 0;
    virtual void SwitchAutopilot() = 0;
    virtual void ResetAutopilot() = 0;
    // A course to a star system (-1: the last one set); the autopilot's answer.
    virtual int32_t SetCourseToSystem(int32_t systemId) = 0;
    virtual void GoToPointInSystem(int32_t systemId, float x, float y) = 0;
    virtual void DeferScreenClose(bool deferred) = 0;
    virtual void SetRadarPanel(int32_t mode) = 0;
    virtual void SetHudLayout(int32_t x, int32_t y) = 0;
    virtual void SetInterfaceScreenOpen(bool open) = 0;
    virtual void SetGalaxyMapZoom(bool radarMap, int level) = 0;
    virtual void SetCommAlert(bool on) = 0;
    virtual void EndDuel() = 0;
    virtual void ShowStatusLine(const std::string& text, double seconds) = 0;
    virtual void SetShields(float value) = 0;
    virtual void SetEnergy(float value) = 0;
    virtual void NoteHardwareUse(int32_t kind) = 0;
    virtual void StampMineDeployment(int64_t ms) = 0;
    virtual void PlaySound(int32_t soundId, int32_t volume) = 0;
    virtual bool SendEditorCommand(int32_t id) = 0;

protected:
    ~SessionCommands() = default;
};
