#pragma once

#include "ui/ScreenKind.h"

#include <cstdint>
#include <optional>

class GameHud;
enum class MenuAction;

// The HUD's instruments as parts of the HUD (GameHud::Parts): each builds its panel
// from the HUD's setup, puts it into the HUD draw list and plugs its side bar into
// the HUD's bar states. A panel whose owner hook is missing logs what it could not do.
namespace HudPanelParts {

// The radar panel in the lower right of the view and the tab that shows and hides it.
void BuildRadar(GameHud& hud);
// The location, name, experience / reputation and credits bars.
void BuildTextBars(GameHud& hud);
// The cargo bar, and the ship panels that keep it and the hardware-use bar in step
// with the ship record.
void BuildCargoBar(GameHud& hud);
void BuildQuickButtons(GameHud& hud);
void BuildMenu(GameHud& hud);
// The screen a menu entry opens (the game menu's "Corporations" entry is
// the summary in a Blitzkrieg galaxy, which the menu sends as its own action).
std::optional<ScreenKind> MenuScreenKind(MenuAction action);
void BuildEnergyBar(GameHud& hud);

}  // namespace HudPanelParts
