// The player's own screens: the holdings, the premium store, the options, the profile,
// the ship status, the character's re-creation and the log-out screen. The store and
// the options belong to the client, not to the game world: the front end opens them too.
#include "client/frontend/ChosenGalaxy.h"
#include "client/frontend/ServerListWnd.h"
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColonyManager.h"
#include "game/records/AccountInfo.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/settings/GalaxySettings.h"
#include "hud/GameHud.h"
#include "platform/files/UserDataFolder.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/options/OptionsWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/player/LogOutWnd.h"
#include "screens/player/RecreateCharWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "screens/store/AdmiralClub.h"
#include "shell/services/ClientGameServices.h"
#include "shell/input/ClientKeyboard.h"
#include "shell/screens/DockedScreens.h"
#include "shell/screens/SessionSunlight.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/host/DisplayMode.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"
#include "space/PlayerShipRecord.h"
#include "space/arena/ArenaView.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// The player's figures the premium store's offers are worked out from, as the client
// holds them now; what it does not hold counts as 0.
StoreFigures CurrentStoreFigures()
{
    StoreFigures figures;
    if (const ClientCharacter* player = World::PlayerCharacter()) {
        figures.credits = player->GetCredits();
        figures.badges = player->GetBadges();
        figures.activeAugments = player->CountActiveAugments();
    }
    if (const ClientShip* ship = PlayerShipRecord::GetPlayerShipRecord())
        figures.freeModuleSlots = ship->GetFreeModuleSlots();
    if (const ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get()) {
        figures.personalColonies = colonies->CountPersonalColonies(false);
        // Two separate counts are added, so 3 matching personal and 2 matching corporate colonies
        // give 5. Corporate colonies enter only this figure, not personalColonies above.
        figures.cleanableColonies = colonies->CountPersonalColonies(true) + colonies->CountOwnedCorporateColonies(true);
        // The announced count can be ahead of the records that have arrived; coloniesMissing marks
        // that the two counts above may still be too low.
        figures.announcedColonies = colonies->GetExpectedCount();
        figures.coloniesMissing = !colonies->AllRecordsPresent();
    }
    figures.blitzkrieg = World::IsBlitzkriegGalaxy();
    return figures;
}

}  // namespace

void AddPlayerOpeners(ScreenHost& host, const ScreenContext& context)
{
    using Needs = ScreenHost::Needs;
    // These local references only name objects owned elsewhere. A lambda that captures one refers
    // to the object itself, which must live as long as the host can run the openers.
    KVClient& client = context.client;
    // Held by reference, so the name and the Tourney Points setting are those of the galaxy chosen
    // when a screen opens, not when the openers were added.
    const ChosenGalaxy& galaxy = context.galaxy;
    host.AddOpener(ScreenKind::Holdings, Needs::Session, [context, &client, &galaxy](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<HoldingsWnd>(HoldingsWndSetup {.requests = context.requests,
                                                                            .chat = context.chat,
                                                                            .colonies = Brisk::ServiceSlot<ClientColonyManager>::Get(),
                                                                            .shownSystem = [&view = context.session.view] {
                                                                                // Asked at each call, so the answer follows the
                                                                                // player from system to system; -1 stands for no
                                                                                // session.
                                                                                return view.HasSession() ? view.ShownStarSystemId() : -1;
                                                                            },
                                                                            .galaxyName = galaxy.name,
                                                                            .overwriteExport = client.Startup().ConfigSaysYes("overwrite_holdings_export"),
                                                                            .ownCharacterId = World::OwnCharacterId(),
                                                                            .colonyImages = [&client]() -> ColonyImageCache* {
                                                                                // The docked screens may be absent, so the image
                                                                                // cache is looked up at each use and can be null.
                                                                                DockedScreens* docked = client.Docked();
                                                                                return docked ? &docked->ColonyImages() : nullptr;
                                                                            },
                                                                            .sunlight = SessionSunlight(context.session.view),
                                                                            .keys = &context.keyboard,
                                                                            .screenSession = &context.screenSession}),
                            entry, push);
    });
    // Read only when a store opened for the creation closes, so a value changed in the meantime is
    // the one used. The variable must outlive the openers.
    const int32_t& createValue = context.createValue;
    host.AddOpener(ScreenKind::PremiumStore, Needs::Anything, [context, &client, &galaxy, &createValue](const ScreenHistoryEntry& entry, bool push) {
        // A new opening replaces the store that is open.
        if (AdmiralClub* open = AdmiralClub::Open())
            open->Close();
        // Either source is enough: the galaxy's own rule or the login's create flag. The result
        // also sets the store's tournament mode, even when the store is not opened for the
        // creation. An entry with its flag set while an arena exists therefore gets an ordinary
        // store in tournament mode.
        const bool tourneyPoints = galaxy.costsTourneyPoints || client.Login().HasCreateFlag();
        // Opened because the creation needs Tourney Points: the galaxy list steps aside,
        // and closing the store opens the creation with the points kept.
        const bool forCreation = entry.flag != 0 && tourneyPoints && !client.World().Arena();
        // The list is hidden rather than closed, and it may not exist at all, hence the check.
        if (forCreation && client.Front().GetServerListWnd())
            client.Front().GetServerListWnd()->SetHiddenAll(true);
        // Stays empty for an ordinary opening, so closing the store then leads nowhere else. When
        // set, it reads the create flag again at closing time instead of keeping the answer from
        // the opening.
        std::function<void()> closedForCreation;
        if (forCreation)
            closedForCreation = [&client, &createValue] { client.Creation().OpenCharCreateWnd(createValue, client.Login().HasCreateFlag()); };
        // The remembered name and address live in the user's own folder, never in the
        // installation; without that folder the form remembers nothing.
        std::string folderError;
        std::string formFolder = Platform::UserDataFolder(folderError);
        // An empty path is the sign of failure, and folderError is read only then. The store still
        // opens. This check has to stay ahead of the setup below, which moves formFolder away.
        if (formFolder.empty())
            Brisk::DebugLine("The purchase form remembers nothing: %s", folderError.c_str());
        // The figures are passed as a function, not a result, so the store can work them out again
        // while it is open. The docked check tests the arena first, because the store can also be
        // open outside the game world, where there is none.
        return context.Show(std::make_unique<AdmiralClub>(AdmiralClubSetup {.accountName = client.Creation().GetAccountName(),
                                                                            .formFolder = std::move(formFolder),
                                                                            .tournament = tourneyPoints,
                                                                            .figures = CurrentStoreFigures,
                                                                            .docked = [&client] { return client.World().Arena() && client.World().Arena()->Place().IsDockedScreenUp(); },
                                                                            .openHoldings = [&client] { return client.OpenHoldingsForStore(); },
                                                                            .openRecreation = [&client] { return client.OpenRecreationFromStore(); },
                                                                            .closedForCreation = std::move(closedForCreation),
                                                                            .keyboard = &context.keyboard},
                                                          BuySellSetup {context.requests, context.world, context.ships, context.sprites}),
                            entry, push);
    });
    host.AddOpener(ScreenKind::LogOut, Needs::Anything, [context, &client](const ScreenHistoryEntry& entry, bool push) {
        // The options are dereferenced here, so the client must already hold them whenever this
        // screen can be opened, including outside a session.
        return context.Show(std::make_unique<LogOutWnd>(LogOutWndSetup {.options = *client.Options(),
                                                                         .world = context.world,
                                                                         .session = &client.GameServices().Exit(),
                                                                         .settings = Brisk::ServiceSlot<GalaxySettings>::Get()}),
                            entry, push);
    });
    // A new opening of the options replaces the one that is open.
    auto openOptions = std::make_shared<WndRef<OptionsWnd>>();
    // A reference, so the e-mail address shown is the one the account holds at each opening.
    const AccountInfo& account = context.account;
    // The opener and each screen's closed callback share ownership of openOptions, so it stays
    // valid for whichever of them lasts longest.
    host.AddOpener(ScreenKind::Options, Needs::Anything, [context, &client, &account, openOptions](const ScreenHistoryEntry& entry, bool push) {
        // The old screen is closed before the new one is recorded. Its closed callback sets the
        // shared reference to null, and in the other order that would wipe out the new screen's
        // entry.
        if (*openOptions)
            (*openOptions)->Close();
        // Full screen and game tips are passed as their state at this moment; the toggles beside
        // them act on the client itself.
        auto screen = std::make_unique<OptionsWnd>(OptionsWndSetup{.requests = context.requests,
            .options = client.Options(),
            .keys = Brisk::ServiceSlot<KeyMap>::Get(),
            .sound = client.Sound(),
            .fullScreen = client.Display().IsFullScreen(),
            .toggleFullScreen = [&client] { client.Display().RequestFullScreenToggle(); },
            .gameTips = client.Startup().AreGameTipsOn(),
            .toggleGameTips = [&client] { client.Startup().ToggleGameTips(); },
            .rebuildChatBar = [&client] {
                // The options also open from the front end, where there may be no HUD to rebuild.
                if (GameHud* hud = client.Hud())
                    hud->RebuildChatBar();
            },
            .email = account.EmailAddress(),
            .closed = [openOptions] { *openOptions = nullptr; }});
        *openOptions = screen.get();
        // Show takes ownership and leaves screen empty, which is why the reference was recorded
        // before this.
        return context.Show(std::move(screen), entry, push);
    });
    host.AddOpener(ScreenKind::Character, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        // The factory in the context builds the window from the entry's argument, so opening the
        // same entry again asks for the same profile.
        return context.Show(context.makeProfile(entry.argument), entry, push);
    });
    host.AddOpener(ScreenKind::ShipStatus, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(context.makeShipStatus(entry.argument), entry, push);
    });
    // This reference belongs to the context's owner, not to the opener, so other holders see the
    // screen come and go.
    WndRef<RecreateCharWnd>& recreation = context.recreation;
    host.AddOpener(ScreenKind::RecreateCharacter, Needs::Session, [context, &recreation](const ScreenHistoryEntry& entry, bool push) {
        // As with the options, the old screen goes first, so its callback cannot clear the
        // reference to the new one.
        if (recreation)
            recreation->Close();
        // May be null. The screen is then still built and shown, but no character is loaded into
        // it.
        const ClientCharacter* character = World::PlayerCharacter();
        auto screen = std::make_unique<RecreateCharWnd>(character, context.client.Creation(), context.requests);
        screen->SetClosedCallback([&recreation] { recreation = nullptr; });
        recreation = screen.get();
        // Ownership passes to Show on the next line, so a plain pointer is kept for loading the
        // character afterwards.
        RecreateCharWnd* raw = screen.get();
        Wnd* opened = context.Show(std::move(screen), entry, push);
        // Show may answer null, and then the window may already be gone, so raw is touched only
        // after a successful opening.
        if (opened && character)
            raw->LoadCharacter(*character);
        return opened;
    });
}
