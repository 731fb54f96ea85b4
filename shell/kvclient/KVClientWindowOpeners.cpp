// The openers of the window commands, one line each in `AddWindowOpeners`: the kind,
// the name written to "debug.log", what the screen needs (anything, a session, or the
// ship docked at a port with a station) and the opener. A kind that is not listed here
// opens nothing and is written to "debug.log" as not handled. An opener makes its
// screen and hands it to `OpenScreen`, which puts it into the root draw list and
// records the history step.
#include "client/frontend/ServerListWnd.h"
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/records/ClientCharacter.h"
#include "shell/ClientGameServices.h"
#include "game/records/ClientShip.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/GameHud.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "platform/UserDataFolder.h"
#include "screens/player/ColorPickerWnd.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "screens/bar/LoneStarWnd.h"
#include "shell/OpeningMusic.h"
#include "screens/community/AboutWnd.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PlayerRankings.h"
#include "screens/community/WhoList.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/CorporationScreensHub.h"
#include "screens/corporation/MyCorpWnd.h"
#include "screens/galaxy/GalaxyInfoWnd.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/NewUser.h"
#include "screens/guide/NewsWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/guide/PediaWnd.h"
#include "screens/guide/TutorialManager.h"
#include "screens/options/OptionsWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/player/LogOutWnd.h"
#include "screens/player/RecreateCharWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "screens/port/BankWnd.h"
#include "screens/port/InnWnd.h"
#include "screens/port/JettisonWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/store/AdmiralClub.h"
#include "space/arena/ArenaView.h"
#include "shell/DockedScreens.h"
#include "space/PlayerShipRecord.h"
#include "shell/kvclient/KVClient.h"
#include "shell/NewsDesk.h"
#include "shell/WindowCommandDispatcher.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenKind.h"

#include <functional>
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

// The encyclopedia at the entry's topic: a new step pushes its own history entry as
// it shows the page; a step back shows the page at the view it was left at.
Wnd* OpenPedia(Brisk::DrawList* root, const LorevaultPages& pages, const ScreenHistoryEntry& entry, bool push)
{
    PediaWnd* pedia = static_cast<PediaWnd*>(OpenScreen(root, std::make_unique<PediaWnd>(pages), entry, false));
    if (pedia) {
        pedia->ShowTopic(entry.argument, !push, entry.view);
        // A link names the line of the page to show.
        if (entry.parameter > 0)
            pedia->OnScrollRequest(entry.parameter);
    }
    return pedia;
}

// The port record of the system the ship is docked in, or none.
ClientWharfhold* DockedPort(const ArenaView* arena)
{
    const ClientStarSystem* system = arena ? arena->GetStarSystem() : nullptr;
    return system ? system->GetWharfhold() : nullptr;
}

// The game view's hardware-use bar, found at each use (the HUD makes it again when the
// ship's slot count changes), or none without a HUD.
std::function<UseWnd*()> HardwareBarOf(const std::unique_ptr<GameHud>& hud)
{
    return [&hud]() -> UseWnd* {
        ShipPanels* panels = hud ? hud->GetShipPanels() : nullptr;
        return panels ? panels->GetUseBar() : nullptr;
    };
}

// A building screen of the colony the player is landed at: the colony screen makes
// and places it; nothing opens while no colony screen is up.
Wnd* OpenColonyBuilding(DockedScreens* docked, const ScreenHistoryEntry& entry, bool push, Wnd* (*open)(ColonyWnd&, int32_t))
{
    ColonyWnd* colony = docked ? docked->GetColony() : nullptr;
    Wnd* screen = colony ? open(*colony, entry.argument) : nullptr;
    if (screen && push)
        PushScreenHistory(entry.kind, entry.argument, 0.0f, -1);
    return screen;
}

// Whether the colony's surface screen is up: the player is landed at a colony, and the
// session knows no current body then.
bool LandedAtColony(const DockedScreens* docked)
{
    return docked && docked->GetColony();
}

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
        figures.cleanableColonies = colonies->CountPersonalColonies(true) + colonies->CountOwnedCorporateColonies(true);
        figures.announcedColonies = colonies->GetExpectedCount();
        figures.coloniesMissing = !colonies->AllRecordsPresent();
    }
    figures.blitzkrieg = World::IsBlitzkriegGalaxy();
    return figures;
}

// The colony of the planet or moon the ship is at, whose building screens open; none
// away from a colonised body. The galaxy model owns it for the session.
ClientColony* CurrentColony(const ArenaView* arena)
{
    const ClientPlanet* body = arena ? arena->GetCurrentPlanet() : nullptr;
    return body ? body->GetColony() : nullptr;
}

// The quick-buttons bar's map button shows whether the galaxy map is open; the HUD and
// its bar may be gone (or not built yet), and then there is nothing to light.
void LightGalaxyMapButton(const GameHud* hud, bool lit)
{
    if (QuickButtonsInfoBar* bar = hud ? hud->GetQuickButtons() : nullptr)
        bar->SetGalaxyMapLit(lit);
}

}  // namespace

HoldingsWnd* KVClient::OpenHoldingsForStore()
{
    ScreenHistoryEntry holdings;
    holdings.kind = HoldingsWnd::kHistoryKind;
    if (!windowCommands_ || !windowCommands_->HandleWindowCommand(holdings, true))
        return nullptr;
    return dynamic_cast<HoldingsWnd*>(windowCommands_->LastOpened());
}

bool KVClient::OpenRecreationFromStore()
{
    ScreenHistoryEntry recreation;
    recreation.kind = RecreateCharWnd::kHistoryKind;
    return windowCommands_ && windowCommands_->HandleWindowCommand(recreation, true);
}

void KVClient::AddWindowOpeners(WindowCommandDispatcher& dispatcher)
{
    dispatcher.Add(NumberOf(ScreenKind::GalaxyMap), "GalaxyWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        if (tutorial_)
            tutorial_->OnGalaxyMapOpened();
        GalaxyWndSetup setup;
        setup.zoomLevel = arena_ ? arena_->GetGalaxyMapZoom(false) : GalaxyWnd::kDefaultZoomLevel;
        setup.session = &sessionAccess_.view;
        setup.commands = &sessionAccess_.commands;
        setup.options = options_.get();
        if (const ClientCharacter* player = gameServices_ ? gameServices_->GetPlayerCharacter() : nullptr)
            setup.customColors = player->GetCustomFlagColors();
        setup.saveOptions = [this] { options_->Store(); };
        setup.addChatLine = [this](const std::string& text) { AddChatLine(text); };
        setup.mayEditGalaxy = [this] { return MayEditGalaxy(); };
        setup.isEditingGalaxy = [this] { return IsGalaxyEditing(); };
        setup.setEditingGalaxy = [this](bool on) { SetGalaxyEditMode(on); };
        setup.makeColorPicker = [](int32_t x, int32_t y, int32_t start, const std::string& hint) -> std::unique_ptr<Wnd> {
            auto picker = std::make_unique<ColorPickerWnd>(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeMapColor,
                                                           ColorPickerLayout::Standard(x, y));
            if (start >= 0)
                picker->SetPackedColor(0xFF000000u | static_cast<uint32_t>(start));
            picker->SetHintText(hint);
            return picker;
        };
        setup.releaseMapButton = [this] { LightGalaxyMapButton(Hud(), false); };
        Wnd* map = OpenScreen(rootDrawList_.get(), std::make_unique<GalaxyWnd>(std::move(setup)), entry, push);
        if (map)
            LightGalaxyMapButton(Hud(), true);
        return map;
    });
    dispatcher.Add(NumberOf(ScreenKind::GalaxyInfo), "GalaxyInfoWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<GalaxyInfoWnd>(), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::About), "AboutWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<AboutWnd>(), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::WhoList), "WhoList", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<WhoList>(entry.argument != 0), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Mail), "MailWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<MailWnd>(), entry, push);
    });
    dispatcher.Add(PlayerRankings::kKind, "PlayerRankings", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<PlayerRankings>(ConfigSaysYes("overwrite_rankings_export")), entry, push);
    });
    dispatcher.Add(CorporationScreensHub::kRegisterKind, "CorpWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<CorpWnd>(), entry, push);
    });
    dispatcher.Add(CorporationScreensHub::kMyCorpKind, "MyCorpWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<MyCorpWnd>(entry.argument), entry, push);
    });
    dispatcher.Add(BlitzSummaryWnd::kKind, "BlitzSummaryWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<BlitzSummaryWnd>(), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Bank), "BankWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<BankWnd>(), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Police), "PoliceWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<PoliceWnd>(), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Shipyard), "ShipyardWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<ShipyardWnd>(DockedPort(arena_.get()), HardwareBarOf(hud_)), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::PortInfo), "WharfholdInfo", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<WharfholdInfo>(DockedPort(arena_.get())), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Encyclopedia), "PediaWnd", Needs::Anything, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenPedia(rootDrawList_.get(), Lorevault(), entry, push);
    });
    for (int32_t kind : {MissionDesk::kAvailableKind, MissionDesk::kActiveKind, MissionDesk::kOfferKind, MissionDesk::kCompleteKind}) {
        dispatcher.Add(kind, "MissionDesk", Needs::Session, [this, kind](const ScreenHistoryEntry&, bool push) {
            return missionDesk_ ? missionDesk_->Reopen(kind, push) : nullptr;
        });
    }
    dispatcher.Add(NewsWnd::kHistoryKind, "NewsWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        Wnd* opened = newsDesk_ ? OpenScreen(rootDrawList_.get(), newsDesk_->MakeScreen(NewsSetup()), entry, push) : nullptr;
        if (opened)
            newsDesk_->Opened();
        return opened;
    });
    dispatcher.Add(NewUser::kHistoryKind, "NewUser", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        // Read once, the welcome page ends the new player's tips and hints.
        return OpenScreen(rootDrawList_.get(), std::make_unique<NewUser>([this] { newPlayer_ = false; }), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Bar), "LoneStarWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        auto creditsBar = [this]() -> InfoBar* { return hud_ ? hud_->GetCharacterBars().credits : nullptr; };
        Wnd* bar = OpenScreen(rootDrawList_.get(), std::make_unique<LoneStarWnd>(DockedPort(arena_.get()), creditsBar, HardwareBarOf(hud_)), entry, push);
        if (bar)
            OpeningMusic(sound_, sessionTimers_).Cue(OpeningMusic::kBarTrack, true);
        return bar;
    });
    dispatcher.Add(HoldingsWnd::kHistoryKind, "HoldingsWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(),
                          std::make_unique<HoldingsWnd>(HoldingsWndSetup {.galaxyName = chosenGalaxy_.name,
                                                                          .overwriteExport = ConfigSaysYes("overwrite_holdings_export"),
                                                                          .ownCharacterId = World::OwnCharacterId()}),
                          entry, push);
    });
    // The store is the client's own screen: the front end opens it too.
    dispatcher.Add(kPremiumStoreCommand, "AdmiralClub", Needs::Anything, [this](const ScreenHistoryEntry& entry, bool push) {
        // A new opening replaces the store that is open.
        if (AdmiralClub* open = AdmiralClub::Open())
            open->Close();
        const bool tourneyPoints = chosenGalaxy_.costsTourneyPoints || createFlag_;
        // Opened because the creation needs Tourney Points: the galaxy list steps aside,
        // and closing the store opens the creation with the points kept.
        const bool forCreation = entry.flag != 0 && tourneyPoints && !arena_;
        if (forCreation && serverListWnd_)
            serverListWnd_->SetHiddenAll(true);
        std::function<void()> closedForCreation;
        if (forCreation)
            closedForCreation = [this] { OpenCharCreateWnd(createValue_, createFlag_); };
        // The remembered name and address live in the user's own folder, never in the
        // installation; without that folder the form remembers nothing.
        std::string folderError;
        std::string formFolder = Platform::UserDataFolder(folderError);
        if (formFolder.empty())
            Brisk::DebugLine("The purchase form remembers nothing: %s", folderError.c_str());
        return OpenScreen(rootDrawList_.get(),
                          std::make_unique<AdmiralClub>(AdmiralClubSetup {.accountName = userName_,
                                                                          .formFolder = std::move(formFolder),
                                                                          .tournament = tourneyPoints,
                                                                          .figures = CurrentStoreFigures,
                                                                          .docked = [this] { return arena_ && arena_->IsDockedScreenUp(); },
                                                                          .openHoldings = [this] { return OpenHoldingsForStore(); },
                                                                          .openRecreation = [this] { return OpenRecreationFromStore(); },
                                                                          .closedForCreation = std::move(closedForCreation)}),
                          entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Inn), "InnWnd", Needs::Station, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<InnWnd>(DockedPort(arena_.get())), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Jettison), "JettisonWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        const ArenaView* arena = arena_.get();
        const bool docked = arena && arena->IsDockedScreenUp();
        return OpenScreen(rootDrawList_.get(),
                          std::make_unique<JettisonWnd>(PlayerShipRecord::GetPlayerShipRecord(), JettisonPlace {.sellMode = docked,
                                                                                              .port = docked ? DockedPort(arena) : nullptr,
                                                                                              .dockedScreenUp = docked,
                                                                                              .inOpenSpace = arena && arena->IsInSpace()}),
                          entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::LogOut), "LogOutWnd", Needs::Anything, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), std::make_unique<LogOutWnd>(*options_), entry, push);
    });
    dispatcher.Add(ColonyWnd::kBiodomeCommand, "BiodomeWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(dockedScreens_.get(), entry, push, [](ColonyWnd& colony, int32_t) { return colony.OpenBiodome(); });
    });
    dispatcher.Add(ColonyWnd::kSolarCannonCommand, "SolarCannonWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(dockedScreens_.get(), entry, push, [](ColonyWnd& colony, int32_t) { return colony.OpenSolarCannon(); });
    });
    dispatcher.Add(ColonyWnd::kRadioCommand, "RadioWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(dockedScreens_.get(), entry, push, [](ColonyWnd& colony, int32_t) { return colony.OpenRadio(); });
    });
    dispatcher.Add(ColonyWnd::kGenericBuildingCommand, "GenericBuildingWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenColonyBuilding(dockedScreens_.get(), entry, push, [](ColonyWnd& colony, int32_t kind) { return colony.OpenGenericBuilding(kind); });
    });
    // The atom smasher, the weapons factory and the refinery open over the colony's
    // surface while the player is landed at it, else for the colony of the body the
    // ship is at.
    dispatcher.Add(NumberOf(ScreenKind::AtomSmasher), "AtomSmasher", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        if (LandedAtColony(dockedScreens_.get()))
            return OpenColonyBuilding(dockedScreens_.get(), entry, push, [](ColonyWnd& colony, int32_t) { return colony.OpenAtomSmasher(); });
        ClientColony* colony = CurrentColony(arena_.get());
        return colony ? OpenScreen(rootDrawList_.get(), std::make_unique<AtomSmasher>(colony), entry, push) : nullptr;
    });
    dispatcher.Add(NumberOf(ScreenKind::WeaponFactory), "WeaponFactoryWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        if (LandedAtColony(dockedScreens_.get()))
            return OpenColonyBuilding(dockedScreens_.get(), entry, push, [](ColonyWnd& colony, int32_t) { return colony.OpenWeaponFactory(); });
        ClientColony* colony = CurrentColony(arena_.get());
        if (!colony || !colony->HasWeaponFactory())
            return nullptr;
        return OpenScreen(rootDrawList_.get(), std::make_unique<WeaponFactoryWnd>(colony), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Refinery), "RefineryWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        if (LandedAtColony(dockedScreens_.get()))
            return OpenColonyBuilding(dockedScreens_.get(), entry, push, [](ColonyWnd& colony, int32_t) { return colony.OpenRefinery(); });
        ClientColony* colony = CurrentColony(arena_.get());
        if (!colony || !colony->HasRefinery())
            return nullptr;
        return OpenScreen(rootDrawList_.get(), std::make_unique<RefineryWnd>(colony, RefineryWnd::TitleFor(*colony)), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::Options), "OptionsWnd", Needs::Anything, [this](const ScreenHistoryEntry& entry, bool push) {
        if (optionsWnd_)
            optionsWnd_->Close();
        auto screen = std::make_unique<OptionsWnd>(OptionsWndSetup{.options = options_.get(),
            .keys = Brisk::ServiceSlot<KeyMap>::Get(),
            .sound = sound_,
            .fullScreen = fullScreen_,
            .toggleFullScreen = [this] { RequestFullScreenToggle(); },
            .gameTips = gameTips_,
            .toggleGameTips = [this] { ToggleGameTips(); },
            .rebuildChatBar = [this] {
                if (hud_)
                    hud_->RebuildChatBar();
            },
            .email = account_.EmailAddress(),
            .closed = [this] { optionsWnd_ = nullptr; }});
        optionsWnd_ = screen.get();
        return OpenScreen(rootDrawList_.get(), std::move(screen), entry, push);
    });
    dispatcher.Add(CharacterWnd::kHistoryKind, "CharacterWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), MakeProfile(entry.argument), entry, push);
    });
    dispatcher.Add(ShipStatusWnd::kHistoryKind, "ShipStatusWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        return OpenScreen(rootDrawList_.get(), MakeShipStatus(entry.argument), entry, push);
    });
    dispatcher.Add(NumberOf(ScreenKind::RecreateCharacter), "RecreateCharWnd", Needs::Session, [this](const ScreenHistoryEntry& entry, bool push) {
        if (recreateWnd_)
            recreateWnd_->Close();
        const ClientCharacter* character = World::PlayerCharacter();
        auto screen = std::make_unique<RecreateCharWnd>(character);
        screen->SetClosedCallback([this] { recreateWnd_ = nullptr; });
        recreateWnd_ = screen.get();
        RecreateCharWnd* raw = screen.get();
        Wnd* opened = OpenScreen(rootDrawList_.get(), std::move(screen), entry, push);
        if (opened && character)
            raw->LoadCharacter(*character);
        return opened;
    });
}
