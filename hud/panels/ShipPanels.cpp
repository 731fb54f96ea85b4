/*
 * Passes the ship record's display calls on to the session, the cargo bar and the hardware-use
 * bar. Session and commands are read from the HUD's setup at each call, and the bars are reached
 * through window references, so each use tests for null first. RebuildHardwareBar replaces the use
 * bar and hands the new one to the HUD's window list, keeping only a reference.
 */
#include "hud/panels/ShipPanels.h"

#include "engine/draw/DrawList.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/StatusBar.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "space/PlayerShipRecord.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"

#include <memory>

namespace {

// A refusal stays on the status line this long, flashing.
constexpr float kRefusalSeconds = 4.0f;

}  // namespace

ShipPanels::ShipPanels(GameHud& hud, CargoInfoBar* cargoBar)
    : hud_(hud), cargoBar_(cargoBar)
{
    Brisk::ServiceSlot<ShipDisplays>::Install(this);
}

ShipPanels::~ShipPanels()
{
    // Uninstalled before the bar closes, so the slot no longer offers this object while it is
    // being taken down.
    Brisk::ServiceSlot<ShipDisplays>::Remove(this);
    if (UseWnd* bar = GetUseBar())
        bar->Close();
}

const SessionView* ShipPanels::Session() const
{
    return hud_.Setup().session;
}

SessionCommands* ShipPanels::Commands() const
{
    return hud_.Setup().commands;
}

UseWnd* ShipPanels::GetUseBar() const
{
    return useBar_.Get();
}

CargoInfoBar* ShipPanels::GetCargoBar() const
{
    return cargoBar_.Get();
}

int ShipPanels::GetMode() const
{
    const SessionView* session = Session();
    // Without a session the ship counts as travelling normally.
    return session ? NumberOf(session->GetTravelState()) : NumberOf(TravelState::Normal);
}

uint8_t ShipPanels::GetShipControlFlags() const
{
    const SessionView* session = Session();
    return session ? session->ControlFlags() : 0;
}

bool ShipPanels::IsHudTextSuppressed() const
{
    return hud_.IsHudTextSuppressed();
}

void ShipPanels::SetShields(float points)
{
    if (SessionCommands* commands = Commands())
        commands->SetShields(points);
}

void ShipPanels::ChangePlayerHull(int model)
{
    if (SessionCommands* commands = Commands())
        commands->ChangePlayerHull(model);
}

int ShipPanels::HardwareBarSlots() const
{
    const UseWnd* bar = GetUseBar();
    return bar ? bar->GetSlotCount() : -1;
}

void ShipPanels::RebuildHardwareBar(int slotCount, int initialCount)
{
    // The old bar is closed and its reference cleared before the new one is made, so GetUseBar
    // does not return the old bar during the rebuild.
    if (UseWnd* old = GetUseBar())
        old->Close();
    useBar_ = nullptr;
    // The callbacks capture the HUD pointer, not this object, so they stay valid if the bar
    // outlasts ShipPanels; the HUD itself must outlive them.
    GameHud* hud = &hud_;
    UseWndSetup setup;
    setup.slotCount = slotCount;
    setup.initialSlots = initialCount;
    setup.session = Session();
    setup.commands = Commands();
    setup.ship = PlayerShipRecord::GetPlayerShipRecord();
    setup.keyName = hud_.Setup().keyName;
    setup.isTradeOpen = hud_.Setup().isTradeOpen;
    setup.charges = hud_.Setup().hardwareCharges;
    setup.status = [hud](const std::string& text, bool refusal) {
        // Looked up at each message rather than captured, since the status bar may be absent by
        // then.
        StatusBar* status = hud->GetStatusBar();
        if (!status)
            return;
        // A refusal stays for kRefusalSeconds; other text passes a time of 0 and different flags.
        if (refusal)
            status->ShowMessage(text, kRefusalSeconds, true, false, false);
        else
            status->ShowMessage(text, 0.0f, false, false, true);
    };
    setup.chatStatus = [hud](const std::string& text) {
        // The chat bar is preferred; without one the text goes to the status line, shown the way a
        // refusal is.
        if (ChatBar* chat = hud->GetChatBar())
            chat->ShowStatus(text);
        else if (StatusBar* status = hud->GetStatusBar())
            status->ShowMessage(text, kRefusalSeconds, true, false, false);
    };
    // Ownership moves to the HUD, which may destroy the bar at any time.
    useBar_ = hud_.AddWindow(std::make_unique<UseWnd>(setup), kUseBarZ);
}

void ShipPanels::ResetHardwareBarItems()
{
    if (UseWnd* bar = GetUseBar())
        bar->ResetItemState();
}

void ShipPanels::EndDuel()
{
    if (SessionCommands* commands = Commands())
        commands->EndDuel();
}

void ShipPanels::RefreshCargoBar()
{
    if (CargoInfoBar* bar = GetCargoBar())
        bar->MarkDirty();
}

void ShipPanels::RedrawHud()
{
    hud_.RedrawHud();
}
