// The port's screens: the station's rooms (bank, police, shipyard, port information,
// bar, inn), which open only while the ship is docked at a port with a station, and
// the jettison screen, which sells the cargo while docked and drops it in space.
#include "hud/GameHud.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "game/galaxy/ClientStarSystem.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/port/BankWnd.h"
#include "screens/port/InnWnd.h"
#include "screens/port/JettisonWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/WharfholdInfo.h"
#include "shell/services/ClientGameServices.h"
#include "shell/screens/OpeningMusic.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"
#include "shell/session/WorldHost.h"
#include "space/PlayerShipRecord.h"
#include "space/arena/ArenaView.h"

#include <functional>
#include <memory>

namespace {

// The port record of the system the ship is docked in, or none.
ClientWharfhold* DockedPort(const ArenaView* arena)
{
    const ClientStarSystem* system = arena ? arena->Place().ShownStarSystem() : nullptr;
    return system ? system->GetWharfhold() : nullptr;
}

// The game view's hardware-use bar, found at each use (the HUD makes it again when the
// ship's slot count changes), or none without a HUD.
std::function<UseWnd*()> HardwareBarOf(const KVClient& client)
{
    return [&client]() -> UseWnd* {
        GameHud* hud = client.Hud();
        ShipPanels* panels = hud ? hud->GetShipPanels() : nullptr;
        return panels ? panels->GetUseBar() : nullptr;
    };
}

// What a station screen is handed: the client's request sender, chat line, player
// records and ship, the sprites and the place names.
PortScreenSetup RoomSetupOf(const ScreenContext& context)
{
    return PortScreenSetup {context.requests, context.chat, context.world, context.ships, context.sprites, &context.client.GameServices().Notices()};
}

}  // namespace

void AddPortOpeners(ScreenHost& host, const ScreenContext& context)
{
    using Needs = ScreenHost::Needs;
    KVClient& client = context.client;
    host.AddOpener(ScreenKind::Bank, Needs::Station, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<BankWnd>(RoomSetupOf(context)), entry, push);
    });
    host.AddOpener(ScreenKind::Police, Needs::Station, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<PoliceWnd>(RoomSetupOf(context)), entry, push);
    });
    host.AddOpener(ScreenKind::Shipyard, Needs::Station, [context, &client, &host](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<ShipyardWnd>(RoomSetupOf(context).Panel(), host, DockedPort(client.World().Arena()), HardwareBarOf(client)), entry, push);
    });
    host.AddOpener(ScreenKind::PortInfo, Needs::Station, [context, &client, &host](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<WharfholdInfo>(RoomSetupOf(context), host, DockedPort(client.World().Arena())), entry, push);
    });
    host.AddOpener(ScreenKind::Bar, Needs::Station, [context, &client](const ScreenHistoryEntry& entry, bool push) {
        auto creditsBar = [&client]() -> InfoBar* {
            GameHud* hud = client.Hud();
            return hud ? hud->GetCharacterBars().credits : nullptr;
        };
        Wnd* bar = context.Show(std::make_unique<LoneStarWnd>(RoomSetupOf(context).Panel(), DockedPort(client.World().Arena()), creditsBar, HardwareBarOf(client)), entry, push);
        if (bar)
            OpeningMusic(client.Sound(), context.timers).Cue(OpeningMusic::kBarTrack, true);
        return bar;
    });
    host.AddOpener(ScreenKind::Inn, Needs::Station, [context, &client](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<InnWnd>(context.world, client.World(), DockedPort(client.World().Arena())), entry, push);
    });
    host.AddOpener(ScreenKind::Jettison, Needs::Session, [context, &client, &host](const ScreenHistoryEntry& entry, bool push) {
        const ArenaView* arena = client.World().Arena();
        const bool docked = arena && arena->Place().IsDockedScreenUp();
        return context.Show(std::make_unique<JettisonWnd>(RoomSetupOf(context).Panel(), host, PlayerShipRecord::GetPlayerShipRecord(),
                                                          JettisonPlace {.sellMode = docked,
                                                                         .port = docked ? DockedPort(arena) : nullptr,
                                                                         .dockedScreenUp = docked,
                                                                         .inOpenSpace = arena && arena->Place().IsInSpace()}),
                            entry, push);
    });
}
