#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

class GObj;
struct AutopilotPointOrder;

// The few things the HUD changes in the in-space session: the modes, the autopilot's
// courses, the screen and panel states the session keeps, the bars it shows, the
// duel, the status line, the hardware marks and launches, the hull, a placement prop,
// a sound. The shell hands one for the client's life, beside the `SessionView`; while
// no session exists a command is logged as not handled and does nothing (a launch or
// a prop answers 0).
class SessionCommands {
public:
    virtual void SetGoToMode(bool on) = 0;
    virtual void SetEnterMode(bool on) = 0;
    virtual void ToggleAnchor() = 0;
    // The ship holds still where it is.
    virtual void AnchorShip() = 0;
    virtual void ResumeAutopilot() = 0;
    virtual void ResetAutopilot() = 0;
    // A course to a star system picked on a map; the autopilot's answer.
    virtual int32_t SetMapCourse(int32_t systemId) = 0;
    virtual void GoToPointInSystem(int32_t systemId, float x, float y) = 0;
    // The ship flies to a point of the shown place.
    virtual void GoToPoint(Brisk::Vector2 point, const AutopilotPointOrder& order) = 0;
    virtual void DeferScreenClose(bool deferred) = 0;
    virtual void SetRadarPanel(int32_t mode) = 0;
    virtual void SetHudLayout(int32_t x, int32_t y) = 0;
    virtual void SetInterfaceScreenOpen(bool open) = 0;
    virtual void SetGalaxyMapZoom(bool radarMap, int level) = 0;
    virtual void SetCommAlert(bool on) = 0;
    virtual void EndDuel() = 0;
    // A notice on the status line for `seconds` (0: until the next one).
    virtual void ShowNotice(const std::string& text, float seconds) = 0;
    virtual void SetShields(float value) = 0;
    virtual void SetEnergy(float value) = 0;
    virtual void NoteHardwareUse(int32_t kind) = 0;
    virtual void StampMineDeployment(int64_t ms) = 0;
    // A missile of a hardware kind leaves the player's ship as it flies now; the
    // missile's id, 0 when none left (no ship, no room).
    virtual int32_t LaunchMissile(int32_t hardwareKind) = 0;
    // The player's ship takes another hull model.
    virtual void ChangePlayerHull(int32_t model) = 0;
    virtual void PlaySound(int32_t soundId, int32_t volume) = 0;
    // A prop of the HUD's own (a dome following the pointer) in the session's object
    // list: its id, or 0 when the session would not take it (it is then destroyed).
    // Moving or removing an id the session no longer holds does nothing.
    virtual int32_t AddProp(std::unique_ptr<GObj> prop) = 0;
    virtual void MoveProp(int32_t id, Brisk::Vector2 point) = 0;
    virtual void RemoveProp(int32_t id) = 0;

protected:
    ~SessionCommands() = default;
};
