// The HUD the client builds beside the session, the chat lines it hands the chat bar
// and the game server, and the queue of missing data files the server is asked for.
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "client/sound/SoundFileTable.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/text/ChatMessage.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatLineStore.h"
#include "net/ClientServerTCPSocket.h"
#include "platform/input/VirtualKeys.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/guide/TutorialManager.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/player/KeyNames.h"
#include "shell/services/AssetDownloadQueue.h"
#include "shell/screens/CharacterScreensDesk.h"
#include "shell/session/ChatTravel.h"
#include "shell/services/ClientGameServices.h"
#include "shell/screens/DockedScreens.h"
#include "shell/input/HudChatEntry.h"
#include "shell/input/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/host/DisplayMode.h"
#include "shell/startup/ClientStartup.h"
#include "shell/session/ClientGuide.h"
#include "shell/screens/ScreenHost.h"
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdlib>
#include "space/session/PlayerFlight.h"

namespace {

// The window-command kinds of the chat commands that open a screen.
// The screen layout the full-size screens' own coordinates are authored for.
constexpr int32_t kAuthoredWidth = 1024;
constexpr int32_t kAuthoredHeight = 768;
constexpr int32_t kCharacterKind = NumberOf(ScreenKind::Character);
constexpr int32_t kEncyclopediaKind = NumberOf(ScreenKind::Encyclopedia);
constexpr int32_t kGalaxyMapKind = NumberOf(ScreenKind::GalaxyMap);
constexpr int32_t kMailKind = NumberOf(ScreenKind::Mail);
constexpr int32_t kGalaxyInfoKind = NumberOf(ScreenKind::GalaxyInfo);
constexpr int32_t kHelpPage = 70;

// The chat commands that open a screen go through the window commands; the ones that
// steer the ship or the session belong to the session and are logged until it takes them.
void RunChatCommand(ScreenHost& commands, const ChatCommands::Command& command, int32_t ownCharacter)
{
    using ChatCommands::Action;
    ScreenHistoryEntry entry;
    switch (command.action) {
    case Action::GalaxyMap:
        entry.kind = kGalaxyMapKind;
        break;
    // The encyclopedia (at its help page) and the galaxy information close when they
    // are the screen shown, else open.
    case Action::GalaxyInfo:
        commands.Toggle(kGalaxyInfoKind);
        return;
    case Action::Help:
        commands.Toggle(kEncyclopediaKind, kHelpPage);
        return;
    case Action::Mail:
        entry.kind = kMailKind;
        break;
    case Action::OwnProfile:
        entry.kind = kCharacterKind;
        entry.argument = ownCharacter;
        break;
    default:
        Brisk::LogNotHandled("chat command for the session", ChatCommands::ActionName(command.action));
        return;
    }
    commands.HandleWindowCommand(entry, true);
}

}  // namespace

void KVClient::PlaceScreenAtView(Wnd& screen)
{
    if (!hud_ || !dynamic_cast<InterfaceScreen*>(&screen))
        return;
    int32_t x = InterfaceScreen::kX, y = InterfaceScreen::kY;
    hud_->GetScreenPosition(x, y);
    // A screen is built at its authored place; one already moved (dragged, or opened
    // again from the history while it stood elsewhere) keeps its place.
    if ((x != InterfaceScreen::kX || y != InterfaceScreen::kY) && screen.GetX() == InterfaceScreen::kX && screen.GetY() == InterfaceScreen::kY)
        screen.MoveTo(x, y, true, true);
}

void KVClient::BuildHud()
{
    if (!world_->Arena() || hud_)
        return;
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    GameHudSetup setup;
    setup.hudList = &world_->Arena()->GetHudDrawList();
    setup.screenWidth = layout.width;
    setup.screenHeight = layout.height;
    // The full-size screens are authored at (50, 46) of the 1024 x 768 layout; in a
    // larger one (a big window, full screen) they stand centred across it and 40 % down,
    // where the options record puts its panel by default, not in its top left corner.
    if (layout.width != kAuthoredWidth || layout.height != kAuthoredHeight) {
        setup.viewX = layout.width / 2 + layout.rect.left - InterfaceScreen::kWidth / 2;
        setup.viewY = layout.PercentY(40) - InterfaceScreen::kHeight / 2;
    }
    setup.options = options_.get();
    setup.lineStore = chatLines_.get();
    setup.characterName = gameServices_->GetPlayerCharacter()->GetName();
    setup.galaxyName = login_->Chosen().name;
    setup.currentNames = [this](std::string& characterName, std::string& galaxyName) {
        characterName = gameServices_->GetPlayerCharacter()->GetName();
        // A galaxy entered without the list (a direct log-in) is named by its log-in reply.
        const ClientGalaxy* galaxy = GetClientGalaxy();
        galaxyName = !login_->Chosen().name.empty() || !galaxy ? login_->Chosen().name : galaxy->GetName();
    };
    setup.toggleScreen = [this](ScreenKind kind) { screens_->Toggle(kind); };
    setup.toggleScreenWith = [this](ScreenKind kind, int32_t argument) { screens_->Toggle(kind, argument); };
    setup.sessionCommands = [this](const ChatCommands::Command& command) {
        if (RunChatSessionCommand(command))
            return;
        // "/tutorial n" and "/tut n" start sequence n (a word that is no number: 0).
        if (command.action == ChatCommands::Action::Tutorial) {
            if (TutorialManager* tutorial = guide_->Tutorial())
                tutorial->StartSequence(std::atoi(command.argument.c_str()));
            return;
        }
        if (command.action == ChatCommands::Action::ToggleTips) {
            startup_->ToggleGameTips();
            return;
        }
        // A trade invitation sent answers the comm button's alert.
        if (command.action == ChatCommands::Action::Trade) {
            if (world_->Arena())
                world_->Arena()->Step().SetCommAlert(false);
            return;
        }
        RunChatCommand(*screens_, command, gameServices_->GetOwnCharacterId());
    };
    setup.inTransition = [this] { return world_->Arena() && world_->Arena()->Step().IsInTransition(); };
    setup.session = &sessionAccess_.view;
    setup.commands = &sessionAccess_.commands;
    // The status line's "Cloaked" label follows the ship, and its text turns yellow near a planet.
    setup.statusSources.playerCloaked = [this] { return world_->Arena() && world_->Arena()->Flight().IsPlayerCloaked(); };
    setup.statusSources.closeToPlanet = [this] { return world_->Arena() && world_->Arena()->Flight().IsCloseToPlanet(); };
    setup.newAccount = connection_->IsNewAccount();
    setup.captains = characterDesk_ ? &characterDesk_->Captains() : nullptr;
    setup.screens = AttachedRouter();
    setup.keyName = [](int32_t action) {
        const KeyMap* keys = Brisk::ServiceSlot<KeyMap>::Get();
        return KeyNames::VirtualKeyName(keys ? keys->GetPrimaryKey(action) : KeyMap::kUnbound);
    };
    setup.isTradeOpen = [this] { return dockedScreens_ && dockedScreens_->GetTrade(); };
    // Escape with nothing else to close leaves the port, dock, colony or Earth.
    setup.leaveDockedScreen = [this] { return dockedScreens_ && dockedScreens_->LeaveDockedScreen(); };
    setup.hardwareCharges = [this](int32_t slot) { return gameServices_->GetHardwareCharges(slot); };
    hud_ = std::make_unique<GameHud>(std::move(setup));
    hud_->Build();
    if (characterDesk_)
        characterDesk_->ShowCharacterBars();
    chatEntry_ = std::make_unique<HudChatEntry>(*hud_);
    // The tabs kept over a full-screen toggle come back into the new bar.
    if (display_->IsReentryAfterTogglePending() && savedChatTabs_)
        hud_->RestoreChatTabs(*savedChatTabs_);
}

bool KVClient::RunChatSessionCommand(const ChatCommands::Command& command)
{
    using ChatCommands::Action;
    ChatBar* bar = hud_ ? hud_->GetChatBar() : nullptr;
    switch (command.action) {
    case Action::Warp:
        // The warp drive spools up: the engines stay off meanwhile.
        if (world_->Arena())
            world_->Arena()->Flight().SetEngineStopTime(kWarpEngineStopSeconds);
        return true;
    default:
        break;
    }
    ChatTravelSetup travel;
    travel.session = world_->Arena();
    travel.galaxy = GetClientGalaxy();
    world_->MarkTravelPlaces(travel);
    travel.goToModeAlwaysOn = options_ && options_->gotoModeAlwaysOn;
    travel.openMap = [this](int systemId) {
        ScreenHistoryEntry entry;
        entry.kind = kGalaxyMapKind;
        screens_->HandleWindowCommand(entry, true);
        if (GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get())
            map->SetSelectedSystem(systemId);
    };
    travel.holdingsShown = [this] {
        if (!rootDrawList_)
            return false;
        for (Brisk::DrawListElement* element : rootDrawList_->Elements())
            if (auto* holdings = dynamic_cast<HoldingsWnd*>(element); holdings && !holdings->IsHidden() && !holdings->IsClosed())
                return true;
        return false;
    };
    travel.addMessage = [bar](const ChatMessage& message) {
        if (bar)
            bar->AddMessage(message);
    };
    travel.showStatus = [bar](const std::string& text) {
        if (bar)
            bar->ShowStatus(text);
    };
    return ChatTravel(std::move(travel)).Run(command);
}

void KVClient::SetDockedScreen(bool up)
{
    if (world_->Arena())
        world_->Arena()->Place().SetDockedScreenUp(up);
    if (hud_) {
        hud_->SetDockedScreen(up);
        // Only the colony's surface fills the screen; its placement says so after this.
        hud_->SetFullScreenDocked(false);
    }
}

void KVClient::DestroyHud()
{
    // A hint shown in the game world stands in the session's heads-up list, which goes
    // with the session right after the HUD.
    if (AttachedRouter())
        AttachedRouter()->HideTooltipWnd(-1);
    if (!hud_)
        return;
    *savedChatTabs_ = hud_->SaveChatTabs();
    chatEntry_.reset();
    hud_.reset();
}

bool KVClient::HudKeyDown(int32_t key)
{
    if (!hud_)
        return false;
    const bool alt = AttachedRouter() && AttachedRouter()->IsKeyDown(Platform::VirtualKey::Menu);
    return hud_->OnHotKey(key, GameHud::kUnboundAction, alt, Brisk::GetTickMs());
}

bool KVClient::HudKeyUp(int32_t key)
{
    return hud_ && key == GameHud::kEscapeKey && hud_->OnEscape();
}

void KVClient::AddChatLine(const std::string& text)
{
    if (hud_)
        hud_->AddChatLine(text);
}

bool KVClient::SendChatCommand(const std::string& text)
{
    return CommunityRequests::SendChatLine(0, 0, 0, text);
}

ChatEntry* KVClient::HudChat() const
{
    return chatEntry_.get();
}
