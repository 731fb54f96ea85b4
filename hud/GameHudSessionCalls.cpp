// The heads-up display's answers to the in-space session: the side bars a duel and
// the spectator's view switch, the duel's texts, the radar, the hardware keys and the
// screen close a warp held back.
#include "hud/GameHud.h"

#include "engine/core/ServiceSlot.h"
#include "hud/panels/Radar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenRegistry.h"

namespace {

// The key actions of the hardware-use bar, in key-map order from 12.
constexpr int32_t kFirstHardwareAction = 12;

// The action becomes an offset from 12, and the offset alone picks the call, so the cases must
// stay in key-map order. Action 12 fires any missile, 20 gives case 8 and deploys the laser
// cannon, while 11 or 21 reaches the default and answers false.
bool UseByAction(UseWnd& bar, int32_t action)
{
    switch (action - kFirstHardwareAction) {
    case 0: return bar.FireAnyMissile();
    case 1: return bar.FireNuke();
    case 2: return bar.FireNegotiator();
    case 3: return bar.LayMine();
    case 4: return bar.LayCompoundMine();
    case 5: return bar.LayAnyMine();
    case 6: return bar.DeployAnyCannon();
    case 7: return bar.DeployFlakCannon();
    case 8: return bar.DeployLaserCannon();
    default: return false;
    }
}

}  // namespace

void GameHud::SetHudBarsOpen(const BarRecord& record)
{
    bars_.SetBarsOpen(record);
}

void GameHud::RestoreHudBars(const BarRecord& record)
{
    // Only set bytes act here: a bar whose byte is clear keeps its present state, whereas
    // SetHudBarsOpen would open it.
    bars_.ApplyScreenRecord(record);
}

void GameHud::SaveHudBars()
{
    bars_.Save();
}

void GameHud::RestoreSavedHudBars()
{
    bars_.RestoreSaved();
}

void GameHud::ShowNameText(const std::string& text)
{
    // The bar is looked up anew on each call because the draw list may have destroyed it; the text
    // is then dropped, not kept for a later bar.
    if (TextInfoBar* bar = GetCharacterBars().name)
        bar->SetText(text);
}

void GameHud::ShowExpRepText(const std::string& text)
{
    if (TextInfoBar* bar = GetCharacterBars().expRep)
        bar->SetText(text);
}

void GameHud::SetRadarMode(int32_t mode)
{
    if (Radar* radar = GetRadar())
        radar->SetMode(mode);
}

void GameHud::ShowRadarPortrait(int32_t index, int32_t layerMask)
{
    if (Radar* radar = GetRadar())
        radar->ShowPortrait(index, layerMask);
}

void GameHud::ZoomRadar(int32_t steps)
{
    if (Radar* radar = GetRadar())
        radar->ZoomBy(steps, false);
}

bool GameHud::UseHardwareAction(int32_t action)
{
    // The ship panels are null until SetShipPanels hands them over, so a key pressed before that
    // answers false.
    UseWnd* bar = shipPanels_ ? shipPanels_->GetUseBar() : nullptr;
    return bar != nullptr && UseByAction(*bar, action);
}

void GameHud::CloseCurrentScreen()
{
    const ScreenRegistry* screens = setup_.screens;
    Wnd* current = screens ? screens->GetCurrentScreen() : nullptr;
    // The cast of a null pointer gives null, so with no screen open neither branch runs. An
    // InterfaceScreen goes through its own close-button handling; another kind of window is closed
    // directly.
    if (auto* screen = dynamic_cast<InterfaceScreen*>(current))
        screen->OnCloseButton();
    else if (current != nullptr)
        current->Close();
}

bool GameHud::ConfirmHardwarePlacement()
{
    UseWnd* bar = shipPanels_ ? shipPanels_->GetUseBar() : nullptr;
    // False covers both a missing use bar and a click the bar did not accept.
    return bar != nullptr && bar->ConfirmPlacementClick();
}

void GameHud::NoteBuildingCreatedAt(float x, float y)
{
    if (UseWnd* bar = shipPanels_ ? shipPanels_->GetUseBar() : nullptr)
        bar->OnObjectCreatedAt(x, y);
}
