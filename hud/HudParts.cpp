// The HUD's parts in the order they are built: each part is one line, a name and the
// function that makes it and puts it into the HUD draw list. The status line comes
// first so that the chat bar links it as it is made.
#include "hud/GameHud.h"
#include "hud/panels/HudPanelParts.h"

const std::vector<GameHud::Part>& GameHud::Parts()
{
    static const std::vector<Part> parts{
        {"StatusBar", [](GameHud& hud) { hud.BuildStatusBar(); }},
        {"ChatBar", [](GameHud& hud) { hud.BuildChatBar(); }},
        {"Radar", HudPanelParts::BuildRadar},
        {"TextBars", HudPanelParts::BuildTextBars},
        {"CargoBar", HudPanelParts::BuildCargoBar},
        {"QuickButtons", HudPanelParts::BuildQuickButtons},
        {"GameMenu", HudPanelParts::BuildMenu},
        {"EnergyBar", HudPanelParts::BuildEnergyBar},
    };
    return parts;
}
