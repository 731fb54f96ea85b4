// The openers of the window commands, one line each in `AddWindowOpeners`: the kind,
// the name written to "debug.log", what the screen needs (anything, a session, or the
// ship docked at a port with a station) and the opener. A kind that is not listed here
// opens nothing and is written to "debug.log" as not handled. An opener makes its
// screen and hands it to `OpenScreen`, which puts it into the root draw list and
// records the history step.
#include "client/settings/ClientOptions.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyWnd.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/community/AboutWnd.h"
#include "screens/galaxy/GalaxyInfoWnd.h"
#include "screens/player/LogOutWnd.h"
#include "screens/port/BankWnd.h"
#include "screens/port/InnWnd.h"
#include "screens/port/JettisonWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/WharfholdInfo.h"
#include "space/ArenaView.h"
#include "space/PlayerShipRecord.h"
#include "shell/KVClient.h"
#include "shell/WindowCommandDispatcher.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistory.h"

#include <memory>

namespace {

using Needs = WindowCommandDispatcher::Needs;

// Adds the new screen to the root draw list over the view, attaches it and, with
// `push`, records it as a new step of the screen history. Without a root draw list
// the screen is dropped and nothing opens.
template <typename Screen>
Wnd* OpenScreen(Brisk::DrawList* root, std::unique_ptr<Screen> screen, const ScreenHistoryEntry& entry, bool push)
{
    if (!root)
        return nullptr;
    Screen* raw = screen.release();
    raw->SetLayer(InterfaceScreen::kLayer);
    root->Add(raw, false);
    raw->OnAttached();
    if (push)
        PushScreenHistory(entry.kind, entry.argument, 0.0f, -1);
    raw->Invalidate();
    return raw;
}

// The port record of the system the ship is docked in, or none.
ClientWharfhold* DockedPort(const ArenaView* arena)
{
    const ClientStarSystem* system = arena ? arena->GetStarSystem() : nullptr;
    return system ? system->GetWharfhold() : nullptr;
}

}  // namespace

void KVClient::AddWindowOpeners(WindowCommandDispatcher& dispatcher)
{
    dispatcher.Add(16, "GalaxyWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<GalaxyWnd>(GalaxyWnd::kDefaultZoomLevel), entry, push);
    });
    dispatcher.Add(38, "GalaxyInfoWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<GalaxyInfoWnd>(), entry, push);
    });
    dispatcher.Add(17, "AboutWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<AboutWnd>(), entry, push);
    });
    dispatcher.Add(1, "BankWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<BankWnd>(), entry, push);
    });
    dispatcher.Add(11, "PoliceWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<PoliceWnd>(), entry, push);
    });
    dispatcher.Add(12, "ShipyardWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<ShipyardWnd>(DockedPort(arena_.get())), entry, push);
    });
    dispatcher.Add(13, "WharfholdInfo", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<WharfholdInfo>(DockedPort(arena_.get())), entry, push);
    });
    dispatcher.Add(18, "LoneStarWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<LoneStarWnd>(DockedPort(arena_.get())), entry, push);
    });
    dispatcher.Add(26, "InnWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<InnWnd>(DockedPort(arena_.get())), entry, push);
    });
    dispatcher.Add(6, "JettisonWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        const ArenaView* arena = arena_.get();
        const bool docked = arena && arena->IsDockedScreenUp();
        return OpenScreen(rootDrawList_.get(),
                          std::make_unique<JettisonWnd>(PlayerShipRecord::GetPlayerShipRecord(), JettisonPlace {.sellMode = docked,
                                                                                              .port = docked ? DockedPort(arena) : nullptr,
                                                                                              .dockedScreenUp = docked,
                                                                                              .inOpenSpace = arena && arena->IsInSpace()}),
                          entry, push);
    });
    dispatcher.Add(27, "LogOutWnd", Needs::Anything, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<LogOutWnd>(*options_), entry, push);
    });
}
