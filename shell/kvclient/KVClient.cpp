#include "shell/kvclient/KVClient.h"

#include "client/frontend/ServerListWnd.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "client/settings/ClientOptions.h"
#include "client/sound/SoundFileTable.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/tables/PriceTable.h"
#include "protocol/messages/AssetDownload.h"
#include "game/settings/GalaxySettings.h"
#include "game/tables/MessageCatalog.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatLineStore.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "platform/System.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "screens/guide/LorevaultPages.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialStage.h"
#include "shell/AssetDownloadQueue.h"
#include "shell/CharacterScreensDesk.h"
#include "shell/ClientGameServices.h"
#include "shell/ClientShipServices.h"
#include "shell/DockedScreens.h"
#include "shell/HudChatEntry.h"
#include "shell/InputRouter.h"
#include "shell/NewsDesk.h"
#include "shell/SystemInfo.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/WorldHost.h"
#include "shell/screens/GuideAnswers.h"
#include "shell/screens/HoldingsAnswers.h"
#include "shell/screens/OptionsAnswers.h"
#include "shell/screens/PortAnswers.h"
#include "shell/screens/TradeAnswers.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"
#include "shell/screens/ColonyAnswers.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionAdapter.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/PlanetTables.h"
#include "space/SpaceSpriteSet.h"
#include "ui/text/RichTextSprite.h"

#include <cmath>
#include <numbers>

namespace {

InputRouter* Router(InputRouter* input, const char* call)
{
    if (!input)
        Brisk::LogNotHandled("InputRouter", call);
    return input;
}

}  // namespace

KVClient::KVClient(SoundManager* sound, Brisk::SpriteRegistry* sprites)
    : sound_(sound), sprites_(sprites), options_(std::make_unique<ClientOptions>(sound)),
      messages_(std::make_unique<MessageCatalog>())
{
    screenSession_ = CurrentScreenSession([this]() -> ScreenSession* { return hud_.get(); });
    messagesLoaded_ = messages_->Load(kMessagesName);
    for (size_t i = 0; i < cosTable_.size(); ++i) {
        const double angle = double(i) * 2.0 * std::numbers::pi / 256.0;
        cosTable_[i] = float(std::cos(angle));
        sinTable_[i] = float(std::sin(angle));
    }
    login_ = std::make_unique<GalaxyLogin>(LoginHooks());
    connection_ = std::make_unique<GalaxyConnection>(*options_, login_->UserName(), login_->Password(),
        GalaxyConnection::Hooks {
            .connectFailed =
                [this](int32_t port) {
                    if (ServerListWnd* list = frontEnd_->GetServerListWnd())
                        list->ShowConnectFailure(port);
                    frontEnd_->ShowServerConnectFailure(port);
                },
            .enterReleased =
                [this](bool released) {
                    if (ServerListWnd* list = frontEnd_->GetServerListWnd())
                        list->SetEnterReleased(released);
                },
            // The galaxy list, when it was connecting, shows that the connection failed.
            .connectionLost =
                [this] {
                    if (ServerListWnd* list = frontEnd_->GetServerListWnd())
                        list->OnGameConnectionLost();
                },
            .errorBox = [this](const std::string& title, const std::string& text) { host_->ShowErrorMessage(title, text); },
            .inSpaceSession = [this]() -> InSpaceSession* { return world_ && world_->Arena() ? &world_->Arena()->Messages() : nullptr; },
            .secondsSinceFirstRun = [this] { return accountAge_; },
        });
    NetManager::SetInstance(connection_.get());
    Brisk::ServiceSlot<const MessageCatalog>::Install(messages_.get());
    host_ = std::make_unique<ClientHost>(*options_, sound_, loading_,
        ClientHost::Hooks {
            .logging = [this] { return logging_; },
            .systemMemorySurfaces = [this] { return !offscreenSurfaces_; },
            .sharedLightMap = [this] { return planetTables_ ? planetTables_->SphereNormalMap() : Brisk::LightMapView {}; },
            .startTime = [this] { return uint32_t(startTickMs_); },
            .pumpMessage =
                [this] {
                    if (hooks_.pumpMessage)
                        hooks_.pumpMessage();
                },
            .loadingFinished = [this] { OnLoadingFinished(); },
            // The sound thread asks too: the queue takes it under its own lock.
            .requestDownload = [this](const std::string& path) { connection_->AssetQueue().Queue(path, 0, Brisk::GetUnixTime()); },
        });
    Brisk::ServiceSlot<Brisk::GraphicsHost>::Install(host_.get());
    Brisk::ServiceSlot<Brisk::DesktopSizeSource>::Install(host_.get());
    Brisk::ServiceSlot<UiClient>::Install(host_.get());
    characterCreation_ = std::make_unique<::CharacterCreation>(CharacterCreationHooks());
    frontEnd_ = std::make_unique<::FrontEnd>(account_, *characterCreation_, FrontEndHooks());
    InstallConnectionServices();
    galaxySettings_ = std::make_unique<GalaxySettings>();
    Brisk::ServiceSlot<GalaxySettings>::Install(galaxySettings_.get());
    colonies_ = std::make_unique<ClientColonyManager>();
    Brisk::ServiceSlot<ClientColonyManager>::Install(colonies_.get());
    prices_ = std::make_unique<PriceTable>();
    Brisk::ServiceSlot<const PriceTable>::Install(prices_.get());
    screens_ = std::make_unique<ScreenHost>(ScreenHost::Hooks{
        .hasSession = [this] { return world_ && world_->IsInWorld(); },
        .atPortWithStation =
            [this] {
                const ArenaView* session = world_ ? world_->Arena() : nullptr;
                const ClientStarSystem* system = session ? session->Place().ShownStarSystem() : nullptr;
                return session->Place().IsDockedScreenUp() && system && system->HasWharfhold();
            },
        .placeScreen = [this](Wnd& screen, const ScreenHistoryEntry&, bool) {
            PlaceScreenAtView(screen);
            if (hud_)
                hud_->OnScreenOpenChanged(1);
        },
        .currentScreen = [this] { return input_ ? input_->GetCurrentScreen() : nullptr; },
    });
    // The game services answer the server for the screens open on the host.
    gameServices_ = std::make_unique<ClientGameServices>(*this, *screens_, chatLine_);
    shipServices_ = std::make_unique<ClientShipServices>(*this);
    world_ = std::make_unique<WorldHost>(*connection_, *gameServices_, *screens_, *login_, WorldHooks());
    Brisk::ServiceSlot<ArenaClient>::Install(world_.get());
    Brisk::ServiceSlot<ObserverView>::Install(world_.get());
    Brisk::ServiceSlot<RelationRules>::Install(world_.get());
    Brisk::ServiceSlot<WatchClient>::Install(world_.get());
    Brisk::ServiceSlot<SpaceClient>::Install(world_.get());
    portAnswers_ = std::make_unique<PortAnswers>(*screens_, [this] { return dockedScreens_ ? dockedScreens_->GetStarDock() : nullptr; });
    tradeAnswers_ = std::make_unique<TradeAnswers>(*screens_, [this]() -> TradeScreens* { return dockedScreens_.get(); });
    const ScreenContext screenContext = MakeScreenContext();
    AddPortOpeners(*screens_, screenContext);
    AddColonyOpeners(*screens_, screenContext);
    AddCommunityOpeners(*screens_, screenContext);
    AddGuideOpeners(*screens_, screenContext);
    AddPlayerOpeners(*screens_, screenContext);
    AddMapOpeners(*screens_, screenContext);
    colonyAnswers_ = std::make_unique<ColonyAnswers>(*screens_, [this] { return dockedScreens_ ? dockedScreens_->GetColony() : nullptr; });
    guideAnswers_ = std::make_unique<GuideAnswers>(
        GuideAnswers::Setup {.host = *screens_, .news = [this] { return newsDesk_.get(); }, .missions = missionDesk_, .tutorial = tutorialStage_});
    holdingsAnswers_ = std::make_unique<HoldingsAnswers>(*screens_);
    optionsAnswers_ = std::make_unique<OptionsAnswers>(*screens_);
    chatLines_ = std::make_unique<ChatLineStore>();
    savedChatTabs_ = std::make_unique<ChatTabsSnapshot>();
}

KVClient::~KVClient()
{
    // The sound thread asks this object whether the program is in the foreground:
    // it ends before anything it reads goes, the slot it reads that through included.
    if (sound_)
        sound_->Shutdown();
    // The session's lists and sounds reach the root list, the options and the sound
    // manager: it goes before them, and its HUD before it; the hint and the pop-ups in
    // its heads-up list go first.
    if (input_ && world_->Arena()) {
        input_->CloseTooltip(-1);
        input_->ClosePopup();
    }
    DestroyHud();
    characterDesk_.reset();
    world_->DropSession();
    colonyAnswers_.reset();
    tradeAnswers_.reset();
    portAnswers_.reset();
    optionsAnswers_.reset();
    holdingsAnswers_.reset();
    guideAnswers_.reset();
    shipServices_.reset();
    gameServices_.reset();
    screens_.reset();
    Brisk::ServiceSlot<GalaxySettings>::Remove(galaxySettings_.get());
    Brisk::ServiceSlot<ClientColonyManager>::Remove(colonies_.get());
    Brisk::ServiceSlot<const PriceTable>::Remove(prices_.get());
    Brisk::ServiceSlot<SpaceClient>::Remove(world_.get());
    Brisk::ServiceSlot<WatchClient>::Remove(world_.get());
    Brisk::ServiceSlot<RelationRules>::Remove(world_.get());
    Brisk::ServiceSlot<ObserverView>::Remove(world_.get());
    Brisk::ServiceSlot<ArenaClient>::Remove(world_.get());
    Brisk::ServiceSlot<SpaceLoadClient>::Remove(host_.get());
    Brisk::ServiceSlot<SoundHost>::Remove(host_.get());
    Brisk::ServiceSlot<Brisk::SpriteLoadClient>::Remove(host_.get());
    frameRateText_.reset();
    planetTables_.reset();
    ForgetFrontEndWindows();
    rootDrawList_.reset();
    if (spaceSprites_)
        Brisk::ServiceSlot<const SpaceSpriteSet>::Remove(spaceSprites_.get());
    spaceSprites_.reset();
    RemoveConnectionServices();
    connection_->CloseDatagramSocket();
    connection_->Cleanup();
    EndIntro();
    options_->Store();
    Brisk::ServiceSlot<UiClient>::Remove(host_.get());
    Brisk::ServiceSlot<Brisk::DesktopSizeSource>::Remove(host_.get());
    Brisk::ServiceSlot<Brisk::GraphicsHost>::Remove(host_.get());
    Brisk::ServiceSlot<const MessageCatalog>::Remove(messages_.get());
    if (NetManager::Instance() == connection_.get())
        NetManager::SetInstance(nullptr);
}

void KVClient::LogLine(const std::string& line) const
{
    Brisk::AppendLogString("debug.log", line, logging_, true);
}

void KVClient::OnCloseRequest()
{
    if (connection_->IsGameConnected())
        connection_->DeleteGameSocket();
    if (frontEnd_->IsLoginServerConnected())
        frontEnd_->DeleteLoginSocket();
    if (sound_)
        sound_->StopAllSounds();
    if (hooks_.postQuit)
        hooks_.postQuit();
}

bool KVClient::OnKeyDown(int32_t key)
{
    InputRouter* input = Router(input_, "OnKeyDown");
    return (input && input->OnKeyDown(key)) || HudKeyDown(key);
}

bool KVClient::OnKeyUp(int32_t key)
{
    InputRouter* input = Router(input_, "OnKeyUp");
    return (input && input->OnKeyUp(key)) || HudKeyUp(key);
}

bool KVClient::IntroTakesInput() const
{
    // Once the front end is up (the intro option off, the loading done) the intro
    // plays on under its windows, and what the player types is the windows'.
    return intro_.IsPlaying() && !introSkipped_ && !frontEndShown_;
}

bool KVClient::OnChar(int32_t character)
{
    // The key that skips the intro is used up by it.
    if (IntroTakesInput()) {
        SkipIntro();
        return true;
    }
    InputRouter* input = Router(input_, "OnChar");
    return input && input->OnChar(character);
}

bool KVClient::OnMouseMove(int32_t x, int32_t y)
{
    pointerInWindow_ = true;
    pointerX_ = x;
    pointerY_ = y;
    InputRouter* input = Router(input_, "OnMouseMove");
    return input && input->OnMouseMove(x, y);
}

bool KVClient::OnLButtonDown(int32_t x, int32_t y)
{
    // The release of this click skips the intro and is not routed, so the press is
    // not either: no window may be left pressed without its release.
    if (IntroTakesInput())
        return true;
    InputRouter* input = Router(input_, "OnLButtonDown");
    return input && input->OnLButtonDown(x, y);
}

bool KVClient::OnLButtonUp(int32_t x, int32_t y)
{
    // The release that skips the intro is used up by it, like the key.
    if (IntroTakesInput()) {
        SkipIntro();
        return true;
    }
    InputRouter* input = Router(input_, "OnLButtonUp");
    return input && input->OnLButtonUp(x, y);
}

bool KVClient::OnRButtonDown(int32_t x, int32_t y)
{
    InputRouter* input = Router(input_, "OnRButtonDown");
    return input && input->OnRButtonDown(x, y);
}

bool KVClient::OnRButtonUp(int32_t x, int32_t y)
{
    InputRouter* input = Router(input_, "OnRButtonUp");
    return input && input->OnRButtonUp(x, y);
}

bool KVClient::OnMouseWheel(int32_t delta, int32_t x, int32_t y)
{
    InputRouter* input = Router(input_, "OnMouseWheel");
    return input && input->OnMouseWheel(delta, x, y);
}

void KVClient::OnActivate(bool active)
{
    host_->SetForeground(active);
    InputRouter* input = Router(input_, active ? "OnAppActivated" : "OnAppDeactivated");
    if (!input)
        return;
    if (!active)
        input->OnAppDeactivated();
    else if (fullScreen_)
        input->OnAppActivated();
}

void KVClient::OnPointerLeft()
{
    pointerInWindow_ = false;
    if (InputRouter* input = Router(input_, "OnPointerLeft"))
        input->OnPointerLeft();
}
