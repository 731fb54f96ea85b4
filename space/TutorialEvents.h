#pragma once

// What the player did, as the tutorial waits for it: the session's step (the ship
// moved under the player's controls, Enter Mode switched), the autopilot (flight to a
// point, a course to another system), the heads-up display's go-to button and the
// trading screens (a resource bought, the merchant docks reached). The shell installs
// it for the client's life and hands the calls to the session's tutorial stage. With
// none installed, or no stage, nothing waits for these, and the calls do nothing: the
// tutorial is optional, so no log line either.
class TutorialEvents {
public:
    virtual void OnShipMoved() = 0;
    virtual void OnGoto() = 0;
    virtual void OnEnterMode() = 0;
    virtual void OnAutopilotToSystem() = 0;
    virtual void OnMoveButtonPressed() = 0;
    virtual void OnResourceBought() = 0;
    virtual void OnMerchantDocked() = 0;

protected:
    ~TutorialEvents() = default;
};

// The calls through the installed tutorial, or nothing.
namespace Tutorial {
void ShipMoved();
void Goto();
void EnterMode();
void AutopilotToSystem();
void MoveButtonPressed();
void ResourceBought();
void MerchantDocked();
}  // namespace Tutorial
