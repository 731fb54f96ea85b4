// The colony's building screens. While the player is landed at a colony its surface
// screen makes and places them; the atom smasher, the weapons factory and the refinery
// also open away from the surface, for the colony of the body the ship is at.
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientPlanet.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "shell/screens/DockedScreens.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "ui/ScreenHistory.h"

#include <memory>

namespace {

// A building screen of the colony the player is landed at: the colony screen makes
// and places it; nothing opens while no colony screen is up.
template <typename Open>
Wnd* OpenColonyBuilding(const KVClient& client, const ScreenHistoryEntry& entry, bool push, const Open& open)
{
    const DockedScreens* docked = client.Docked();
    ColonyWnd* colony = docked ? docked->GetColony() : nullptr;
    Wnd* screen = colony ? open(*colony, entry.argument) : nullptr;
    if (screen && push)
        PushScreenHistory(entry.kind, entry.argument, 0.0f, -1);
    return screen;
}

// Whether the colony's surface screen is up: the player is landed at a colony, and the
// session knows no current body then.
bool LandedAtColony(const KVClient& client)
{
    const DockedScreens* docked = client.Docked();
    return docked && docked->GetColony();
}

// The colony of the planet or moon the ship is at, whose building screens open; none
// away from a colonised body. The galaxy model owns it for the session.
ClientColony* CurrentColony(const ArenaView* arena)
{
    const ClientPlanet* body = arena ? arena->Place().GetCurrentPlanet() : nullptr;
    return body ? body->GetColony() : nullptr;
}

}  // namespace

void AddColonyOpeners(ScreenHost& host, const ScreenContext& context)
{
    using Needs = ScreenHost::Needs;
    const KVClient& client = context.client;
    // What every building screen is handed: the client's request sender, chat line and
    // player records, this host for the jumps between building screens, the player's
    // ship, the sprites, the prices and the galaxy's settings.
    const ColonyScreenSetup setup {.requests = context.requests,
                                   .chat = context.chat,
                                   .world = context.world,
                                   .windows = host,
                                   .ships = context.ships,
                                   .sprites = context.sprites,
                                   .prices = context.prices,
                                   .settings = context.settings};
    host.AddOpener(ScreenKind::Biodome, Needs::Session, [&client, setup](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(client, entry, push, [&setup](ColonyWnd& colony, int32_t) { return colony.OpenBiodome(setup); });
    });
    host.AddOpener(ScreenKind::SolarCannon, Needs::Session, [&client, setup](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(client, entry, push, [&setup](ColonyWnd& colony, int32_t) { return colony.OpenSolarCannon(setup); });
    });
    host.AddOpener(ScreenKind::Radio, Needs::Session, [&client, setup](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(client, entry, push, [&setup](ColonyWnd& colony, int32_t) { return colony.OpenRadio(setup); });
    });
    host.AddOpener(ScreenKind::GenericBuilding, Needs::Session, [&client, setup](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(client, entry, push, [&setup](ColonyWnd& colony, int32_t kind) { return colony.OpenGenericBuilding(setup, kind); });
    });
    host.AddOpener(ScreenKind::AtomSmasher, Needs::Session, [context, &client, setup](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        if (LandedAtColony(client))
            return OpenColonyBuilding(client, entry, push, [&setup](ColonyWnd& colony, int32_t) { return colony.OpenAtomSmasher(setup); });
        ClientColony* colony = CurrentColony(client.World().Arena());
        return colony ? context.Show(std::make_unique<AtomSmasher>(setup, colony), entry, push) : nullptr;
    });
    host.AddOpener(ScreenKind::WeaponFactory, Needs::Session, [context, &client, setup](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        if (LandedAtColony(client))
            return OpenColonyBuilding(client, entry, push, [&setup](ColonyWnd& colony, int32_t) { return colony.OpenWeaponFactory(setup); });
        ClientColony* colony = CurrentColony(client.World().Arena());
        if (!colony || !colony->HasWeaponFactory())
            return nullptr;
        return context.Show(std::make_unique<WeaponFactoryWnd>(setup, colony), entry, push);
    });
    host.AddOpener(ScreenKind::Refinery, Needs::Session, [context, &client, setup](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        if (LandedAtColony(client))
            return OpenColonyBuilding(client, entry, push, [&setup](ColonyWnd& colony, int32_t) { return colony.OpenRefinery(setup); });
        ClientColony* colony = CurrentColony(client.World().Arena());
        if (!colony || !colony->HasRefinery())
            return nullptr;
        return context.Show(std::make_unique<RefineryWnd>(setup, colony, RefineryWnd::TitleFor(*colony)), entry, push);
    });
}
