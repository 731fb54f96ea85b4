#pragma once

#include "engine/core/ServiceSlot.h"

class Wnd;

// What the full-size screens and the HUD ask of the window manager about the one
// screen that is current: registering a new one (which closes the old), reading and
// replacing it, and the flag that a screen is open over the view. The client's input
// router (shell/) implements it and installs it through
// `Brisk::ServiceSlot<ScreenRegistry>`. While none is installed no screen is current
// and the flag reads false.
class ScreenRegistry {
public:
    virtual void RegisterScreen(Wnd* screen) = 0;
    virtual Wnd* GetCurrentScreen() const = 0;
    virtual void SetCurrentScreen(Wnd* screen, bool keepOld) = 0;
    virtual void SetScreenFlag(bool open) = 0;
    virtual bool GetScreenFlag() const = 0;

protected:
    ~ScreenRegistry() = default;
};
