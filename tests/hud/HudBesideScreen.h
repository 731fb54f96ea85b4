#pragma once

#include "client/settings/ClientOptions.h"
#include "hud/GameHud.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/UseWnd.h"
#include "tests/ui/TestWndManager.h"

namespace HudTest {

// The game view's HUD beside a screen under test, built over the test's window manager
// in a 1024 x 768 layout; its hardware-use bar holds 16 bays, none of them shown.
class HudBesideScreen {
public:
    explicit HudBesideScreen(UiTest::TestWndManager& manager) : hud_(Setup(manager, options_))
    {
        hud_.Build();
        hud_.GetShipPanels()->RebuildHardwareBar(16, 0);
    }

    UseWnd* HardwareBar() { return hud_.GetShipPanels()->GetUseBar(); }

private:
    static GameHudSetup Setup(UiTest::TestWndManager& manager, ClientOptions& options)
    {
        GameHudSetup setup;
        setup.hudList = &manager.List();
        setup.screens = &manager;
        setup.options = &options;
        setup.screenWidth = 1024;
        setup.screenHeight = 768;
        return setup;
    }

    ClientOptions options_;
    GameHud hud_;
};

}  // namespace HudTest
