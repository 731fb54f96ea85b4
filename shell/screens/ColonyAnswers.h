#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/ColonyScreens.h"

#include <functional>

class ColonyWnd;
class ScreenHost;

// The colony record handler's way to the colony screens open now, installed for the
// client's life. A new record refreshes the colony's surface when the player is landed
// there (and through it every building screen over it), and the refinery, weapons
// factory and atom smasher the screen host has open away from the surface, each by its
// own update. With no colony screen open a record refreshes nothing; a screen that
// closed is no longer reached (the host drops it by itself).
class ColonyAnswers final : public ColonyScreens {
public:
    // `surface` answers the colony's surface screen while it is open (null otherwise).
    ColonyAnswers(ScreenHost& host, std::function<ColonyWnd*()> surface);

    void RefreshColonyScreens() override;

private:
    ScreenHost& host_;
    std::function<ColonyWnd*()> surface_;
    Brisk::ScopedService<ColonyScreens> installed_;
};
