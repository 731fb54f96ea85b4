/*
 * Builds the client's parts, takes them down again and wires the main window's input to them. The
 * constructor hands over direct references to parts that already exist, while what is made later
 * is reached through hooks that look the member up at the moment of the call. Long-lived parts
 * also go into global service slots as plain pointers, so the destructor empties those slots while
 * the objects are still alive. It works from the session outwards: the sound thread, the HUD, the
 * session, the screens, the root list, the connection, then the host's last roles and the message
 * catalogue.
 */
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
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/Bitmap.h"
#include "game/colony/ClientColonyManager.h"
#include "game/records/ClientCharacter.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/tables/PriceTable.h"
#include "protocol/messages/AssetDownload.h"
#include "game/settings/GalaxySettings.h"
#include "game/tables/MessageCatalog.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatLineStore.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "platform/system/System.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "screens/guide/LorevaultPages.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialStage.h"
#include "shell/services/AssetDownloadQueue.h"
#include "shell/screens/CharacterScreensDesk.h"
#include "shell/services/ClientGameServices.h"
#include "shell/services/ClientShipServices.h"
#include "shell/screens/DockedScreens.h"
#include "shell/input/HudChatEntry.h"
#include "shell/input/InputRouter.h"
#include "shell/screens/NewsDesk.h"
#include "shell/startup/SystemInfo.h"
#include "shell/host/DisplayMode.h"
#include "shell/host/ScreenEffects.h"
#include "shell/startup/ClientStartup.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/GalaxyEditSwitch.h"
#include "shell/session/ClientGuide.h"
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
#include <utility>
#include <numbers>

// A hook below may name a member that is still null when the hook is made, since the lambda
// captures this and reads the member when it runs. A part whose hooks use a later member untested
// must therefore not call them from its own constructor.
KVClient::KVClient(SoundManager* sound, Brisk::SpriteRegistry* sprites)
    : sound_(sound), sprites_(sprites), options_(std::make_unique<ClientOptions>(sound)),
      messages_(std::make_unique<MessageCatalog>())
{
    // This comes first because AttachedRouter() goes through windowInput_ without a null test, and
    // several hooks below call it.
    windowInput_ = std::make_unique<WindowInput>(WindowInputHooks());
    // The guide is made before the connection, so its requests hook can be used only once
    // connection_ exists further down. takeUnreadNews reads and clears the flag in one step: with
    // the flag set, a first call answers true and a second answers false.
    guide_ = std::make_unique<ClientGuide>(sessionAccess_.view, chatLine_,
        ClientGuide::Hooks {
            .rootDrawList = [this] { return rootDrawList_.get(); },
            .flashMoveButton = [this] { return hud_ && hud_->FlashMoveButton(); },
            .requests = [this]() -> RequestChannel& { return connection_->Requests(); },
            .takeUnreadNews = [this] { return std::exchange(unreadNews_, false); },
        });
    // playerCharacter answers null both before gameServices_ is made and after the destructor has
    // reset it; the other two hooks need connection_ and world_ to be there.
    galaxyEdit_ = std::make_unique<GalaxyEditSwitch>(GalaxyEditSwitch::Hooks {
        .staffAccount = [this] { return connection_->IsStaffAccount(); },
        .playerCharacter = [this]() -> const ClientCharacter* { return gameServices_ ? gameServices_->GetPlayerCharacter() : nullptr; },
        .session = [this] { return world_->Arena(); },
    });
    // The HUD is looked up at each call, so this object lasts from one stay in the world to the
    // next and gives null in between.
    screenSession_ = CurrentScreenSession([this]() -> ScreenSession* { return hud_.get(); });
    // A failed load does not stop construction: the result is kept for MessagesLoaded(), which the
    // start-up asks afterwards.
    messagesLoaded_ = messages_->Load(kMessagesName);
    // One full turn is split into 256 steps, and both tables have 256 entries, so one bound serves
    // both. Index 64 gives 64 * 2 * pi / 256 = pi / 2, so a cosine of about 0 and a sine of 1;
    // index 128 gives pi and a cosine of -1. Index 256 would repeat index 0 and is not stored.
    for (size_t i = 0; i < cosTable_.size(); ++i) {
        const double angle = double(i) * 2.0 * std::numbers::pi / 256.0;
        cosTable_[i] = float(std::cos(angle));
        sinTable_[i] = float(std::sin(angle));
    }
    effects_ = std::make_unique<ScreenEffects>(ScreenEffectsHooks());
    // The log hook runs LogLine, which reads startup_ untested, and startup_ is made only after
    // display_; no line can be logged through it before then.
    display_ = std::make_unique<DisplayMode>(ClientStartup::kConfigName, sprites_,
        DisplayMode::Hooks {
            .leaveWorld =
                [this] {
                    // With no session held there is nothing to leave, so a mode change from the
                    // front end passes straight through.
                    if (world_->Arena())
                        world_->LeaveWorld();
                },
            .remakeRootList =
                [this] {
                    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
                    // The new list is complete before the assignment destroys the old one with its
                    // windows. The size is the global layout's at this moment, so the layout must
                    // already be the new mode's.
                    rootDrawList_ = std::make_unique<Brisk::DrawList>(layout.width, layout.height);
                    rootDrawList_->InvalidateAll();
                    // The router keeps a plain pointer to the root list, which would be left
                    // pointing at the destroyed list without this. While no router is attached
                    // there is nothing to update.
                    if (AttachedRouter())
                        AttachedRouter()->SetRootList(*rootDrawList_);
                },
            .log = [this](const std::string& line) { LogLine(line); },
        });
    // Hooks here name host_ and frontEnd_, which are made later, so start-up steps that show
    // errors or set the log-in server must wait until construction is over.
    startup_ = std::make_unique<ClientStartup>(*options_, sound_, sprites_,
        ClientStartup::Hooks {
            .errorBox = [this](const std::string& title, const std::string& text) { host_->ShowErrorMessage(title, text); },
            .loginServer = [this](const std::string& host) { frontEnd_->SetLoginServer(host); },
            .loginPort = [this](uint16_t port) { frontEnd_->SetLoginPort(port); },
            .fullScreen = [this](bool on) { display_->SetFullScreen(on); },
            .rootDrawList = [this] { return rootDrawList_.get(); },
            .openSplash = [this] { effects_->OpenSplashWnd(); },
            .closeSplash = [this] { effects_->CloseSplashWnd(); },
            .frontEndShown = [this] { return frontEndShown_; },
            .showFrontEnd = [this] { ShowFrontEnd(true, true); },
            .frontEndOpenOrInWorld = [this] { return frontEnd_->IsFrontEndWindowOpen() || world_->Arena() != nullptr; },
            .spaceSprites = [this] { return spaceSprites_.get(); },
            .gameTipsNotice =
                [this](bool wereOn) {
                    // The notice needs a HUD that has a chat bar; outside the game world it is
                    // dropped without a message.
                    if (ChatBar* bar = hud_ ? hud_->GetChatBar() : nullptr)
                        bar->ShowGameTipsNotice(wereOn);
                },
        });
    login_ = std::make_unique<GalaxyLogin>(LoginHooks());
    // login_ is also declared before connection_ in the class, so it is destroyed after it and the
    // name and password outlast their reader. The inSpaceSession hook tests world_ as well as the
    // arena, because world_ is made much later than the connection.
    connection_ = std::make_unique<GalaxyConnection>(*options_, login_->UserName(), login_->Password(),
        GalaxyConnection::Hooks {
            .connectFailed =
                [this](int32_t port) {
                    // The galaxy list hears of the failure only while it is open; the front end is
                    // told in either case.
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
            .secondsSinceFirstRun = [this] { return startup_->AccountAge(); },
        });
    // This is a plain pointer without ownership; the destructor clears it again.
    NetManager::SetInstance(connection_.get());
    Brisk::ServiceSlot<const MessageCatalog>::Install(messages_.get());
    // This needs startup_->Loading(), so startup_ comes first, although startup_ has a hook back
    // to host_. The light map is an empty view until planetTables_ exists. startTime keeps the low
    // 32 bits of the tick count: 4294967301 would be handed out as 5, so elapsed times need
    // unsigned 32-bit subtraction.
    host_ = std::make_unique<ClientHost>(*options_, sound_, startup_->Loading(),
        ClientHost::Hooks {
            .logging = [this] { return startup_->IsLogging(); },
            .systemMemorySurfaces = [this] { return startup_->SystemMemorySurfaces(); },
            .sharedLightMap = [this] { return planetTables_ ? planetTables_->SphereNormalMap() : Brisk::LightMapView {}; },
            .startTime = [this] { return uint32_t(startTickMs_); },
            .pumpMessage =
                [this] {
                    // SetHooks can run only after construction, so the function may still be empty
                    // here, and calling an empty std::function throws.
                    if (hooks_.pumpMessage)
                        hooks_.pumpMessage();
                },
            .loadingFinished = [this] { startup_->OnLoadingFinished(); },
            // The sound thread asks too: the queue takes it under its own lock.
            .requestDownload = [this](const std::string& path) { connection_->AssetQueue().Queue(path, 0, Brisk::GetUnixTime()); },
        });
    // One object fills these three slots. They stay filled until the end of the destructor, so
    // they can still be asked while screens, lists and windows are being destroyed.
    Brisk::ServiceSlot<Brisk::GraphicsHost>::Install(host_.get());
    Brisk::ServiceSlot<Brisk::DesktopSizeSource>::Install(host_.get());
    Brisk::ServiceSlot<UiClient>::Install(host_.get());
    // The front end on the next line keeps to this object, so it is made first; it is also
    // declared first and therefore destroyed after the front end.
    characterCreation_ = std::make_unique<::CharacterCreation>(CharacterCreationHooks());
    frontEnd_ = std::make_unique<::FrontEnd>(account_, *characterCreation_, FrontEndHooks());
    InstallConnectionServices();
    galaxySettings_ = std::make_unique<GalaxySettings>();
    Brisk::ServiceSlot<GalaxySettings>::Install(galaxySettings_.get());
    colonies_ = std::make_unique<ClientColonyManager>();
    Brisk::ServiceSlot<ClientColonyManager>::Install(colonies_.get());
    prices_ = std::make_unique<PriceTable>();
    Brisk::ServiceSlot<const PriceTable>::Install(prices_.get());
    // The world is given a reference to this host and so has to be made after it, which is why
    // hasSession tests world_ before asking it anything.
    screens_ = std::make_unique<ScreenHost>(ScreenHost::Hooks{
        .hasSession = [this] { return world_ && world_->IsInWorld(); },
        .atPortWithStation =
            [this] {
                const ArenaView* session = world_ ? world_->Arena() : nullptr;
                const ClientStarSystem* system = session ? session->Place().ShownStarSystem() : nullptr;
                return session->Place().IsDockedScreenUp() && system && system->HasWharfhold();
            },
        .placeScreen = [this](Wnd& screen, const ScreenHistoryEntry&, bool) {
            // The screen is moved to its place before the HUD is told that a screen is open.
            // Without a HUD it is still moved.
            PlaceScreenAtView(screen);
            if (hud_)
                hud_->OnScreenOpenChanged(1);
        },
        .currentScreen = [this] { return AttachedRouter() ? AttachedRouter()->GetCurrentScreen() : nullptr; },
    });
    // The game services answer the server for the screens open on the host.
    gameServices_ = std::make_unique<ClientGameServices>(*this, *screens_, chatLine_);
    shipServices_ = std::make_unique<ClientShipServices>(*this);
    // This takes references to the connection, the game services, the screens and the log-in, so
    // all four must exist by this line.
    world_ = std::make_unique<WorldHost>(*connection_, *gameServices_, *screens_, *login_, WorldHooks());
    Brisk::ServiceSlot<ArenaClient>::Install(world_.get());
    Brisk::ServiceSlot<ObserverView>::Install(world_.get());
    Brisk::ServiceSlot<RelationRules>::Install(world_.get());
    Brisk::ServiceSlot<WatchClient>::Install(world_.get());
    Brisk::ServiceSlot<SpaceClient>::Install(world_.get());
    // The docked screens come and go with the session, so the answers get a function that looks
    // them up each time; a pointer taken now would be null for good.
    portAnswers_ = std::make_unique<PortAnswers>(*screens_, [this] { return dockedScreens_ ? dockedScreens_->GetStarDock() : nullptr; });
    tradeAnswers_ = std::make_unique<TradeAnswers>(*screens_, [this]() -> TradeScreens* { return dockedScreens_.get(); });
    // This context is a local that ends with the constructor, so an opener that runs later must
    // hold its own copy of what it needs from it.
    const ScreenContext screenContext = MakeScreenContext();
    AddPortOpeners(*screens_, screenContext);
    AddColonyOpeners(*screens_, screenContext);
    AddCommunityOpeners(*screens_, screenContext);
    AddGuideOpeners(*screens_, screenContext);
    AddPlayerOpeners(*screens_, screenContext);
    AddMapOpeners(*screens_, screenContext);
    colonyAnswers_ = std::make_unique<ColonyAnswers>(*screens_, [this] { return dockedScreens_ ? dockedScreens_->GetColony() : nullptr; });
    // The news is asked for at each use, while the missions and the tutorial stage are taken once,
    // here; guide_ must therefore exist already and outlive these answers, which the destructor
    // resets while guide_ is still alive.
    guideAnswers_ = std::make_unique<GuideAnswers>(
        GuideAnswers::Setup {.host = *screens_, .news = [this] { return guide_->News(); }, .missions = guide_->Missions(), .tutorial = guide_->Stage()});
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
    if (AttachedRouter() && world_->Arena()) {
        AttachedRouter()->CloseTooltip(-1);
        AttachedRouter()->ClosePopup();
    }
    DestroyHud();
    characterDesk_.reset();
    // The session goes while the services, the screens and the connection that world_ was built
    // with still exist.
    world_->DropSession();
    // These six answer objects, and gameServices_ after them, were built with a reference to
    // *screens_, so they go before screens_ is reset below.
    colonyAnswers_.reset();
    tradeAnswers_.reset();
    portAnswers_.reset();
    optionsAnswers_.reset();
    holdingsAnswers_.reset();
    guideAnswers_.reset();
    shipServices_.reset();
    gameServices_.reset();
    screens_.reset();
    // The slots hold plain pointers, so they are emptied while the objects still live; the objects
    // themselves go as members after this body ends.
    Brisk::ServiceSlot<GalaxySettings>::Remove(galaxySettings_.get());
    Brisk::ServiceSlot<ClientColonyManager>::Remove(colonies_.get());
    Brisk::ServiceSlot<const PriceTable>::Remove(prices_.get());
    Brisk::ServiceSlot<SpaceClient>::Remove(world_.get());
    Brisk::ServiceSlot<WatchClient>::Remove(world_.get());
    Brisk::ServiceSlot<RelationRules>::Remove(world_.get());
    Brisk::ServiceSlot<ObserverView>::Remove(world_.get());
    Brisk::ServiceSlot<ArenaClient>::Remove(world_.get());
    // The host gives up its loading and sound roles here but keeps the graphics, desktop size and
    // toolkit roles, since the windows and the root list have yet to go.
    Brisk::ServiceSlot<SpaceLoadClient>::Remove(host_.get());
    Brisk::ServiceSlot<SoundHost>::Remove(host_.get());
    Brisk::ServiceSlot<Brisk::SpriteLoadClient>::Remove(host_.get());
    planetTables_.reset();
    // This must precede the reset of the root list, which destroys these windows; afterwards the
    // client would be left with pointers to windows that are gone.
    ForgetFrontEndWindows();
    rootDrawList_.reset();
    // The sprite set may not have been made in this run, hence the test. The slot is emptied
    // before the set it points to is deleted.
    if (spaceSprites_)
        Brisk::ServiceSlot<const SpaceSpriteSet>::Remove(spaceSprites_.get());
    spaceSprites_.reset();
    RemoveConnectionServices();
    connection_->CloseDatagramSocket();
    connection_->Cleanup();
    startup_->EndIntro();
    // The options are stored late so that a change made to the record during the teardown above is
    // saved too.
    options_->Store();
    Brisk::ServiceSlot<UiClient>::Remove(host_.get());
    Brisk::ServiceSlot<Brisk::DesktopSizeSource>::Remove(host_.get());
    Brisk::ServiceSlot<Brisk::GraphicsHost>::Remove(host_.get());
    Brisk::ServiceSlot<const MessageCatalog>::Remove(messages_.get());
    // The global pointer is cleared only if it is still this client's connection; one installed by
    // someone else since then is left in place.
    if (NetManager::Instance() == connection_.get())
        NetManager::SetInstance(nullptr);
}

void KVClient::LogLine(const std::string& line) const
{
    // This can be used only once startup_ exists, since its logging state is passed along with
    // each line.
    Brisk::AppendLogString("debug.log", line, startup_->IsLogging(), true);
}

WindowInput::Hooks KVClient::WindowInputHooks()
{
    // The constructor calls this before any other part is made in its body, which works because
    // nothing is looked up until an input event runs a hook. By then host_, display_, world_,
    // connection_, frontEnd_ and startup_ must all exist, as these hooks use them untested.
    return WindowInput::Hooks {
        .introTakesInput = [this] { return startup_->IntroTakesInput(); },
        .skipIntro = [this] { startup_->SkipIntro(); },
        .hudKeyDown = [this](int32_t key) { return HudKeyDown(key); },
        .hudKeyUp = [this](int32_t key) { return HudKeyUp(key); },
        .setForeground = [this](bool foreground) { host_->SetForeground(foreground); },
        .fullScreen = [this] { return display_->IsFullScreen(); },
        .leaveWorld = [this] { world_->LeaveWorld(); },
        .dropConnections =
            [this] {
                // The game socket and the log-in socket are tested separately, so either, both or
                // neither may be open when this runs.
                if (connection_->IsGameConnected())
                    connection_->DeleteGameSocket();
                if (frontEnd_->IsLoginServerConnected())
                    frontEnd_->DeleteLoginSocket();
            },
        .stopSounds =
            [this] {
                // The program can run without a sound manager, in which case there is nothing to
                // stop.
                if (sound_)
                    sound_->StopAllSounds();
            },
        .postQuit =
            [this] {
                // Until SetHooks has supplied the quit function, a quit request does nothing.
                if (hooks_.postQuit)
                    hooks_.postQuit();
            },
    };
}
