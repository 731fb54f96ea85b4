#pragma once

#include "client/frontend/ChosenGalaxy.h"
#include "client/frontend/GalaxyListClient.h"
#include "client/frontend/LoginServerEvents.h"
#include "client/frontend/LoginWndClient.h"
#include "client/frontend/NewUserWndClient.h"
#include "client/sound/SoundHost.h"
#include "engine/draw/SpriteLoadClient.h"
#include "engine/gfx/DesktopSizeSource.h"
#include "engine/gfx/GraphicsHost.h"
#include "game/records/AccountInfo.h"
#include "net/GameClient.h"
#include "net/NetManager.h"
#include "net/ServiceAddresses.h"
#include "protocol/roles/AccountClient.h"
#include "protocol/roles/AssetClient.h"
#include "protocol/roles/ClientModes.h"
#include "protocol/roles/LoginClient.h"
#include "protocol/roles/SpaceClient.h"
#include "protocol/roles/WatchClient.h"
#include "screens/player/CharCreateClient.h"
#include "screens/player/RecreateCharClient.h"
#include "shell/ClientChatLine.h"
#include "shell/ConnectPacer.h"
#include "shell/Fade.h"
#include "shell/FixedStepDrain.h"
#include "shell/Intro.h"
#include "shell/LoadingScreen.h"
#include "shell/RequestSender.h"
#include "net/MovementReport.h"
#include "space/ArenaClient.h"
#include "space/ObserverView.h"
#include "space/RelationRules.h"
#include "space/SessionTimers.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/SpaceLoadClient.h"
#include "ui/ScreenKind.h"
#include "ui/UiClient.h"
#include "ui/WndRef.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brisk {
class Bitmap;
class DrawList;
class SpriteRegistry;
namespace File {
class cfg;
}
}  // namespace Brisk
namespace Platform {
class Window;
}

class ArenaView;
class AssetDownloadQueue;
class ChatLineStore;
class ClientGameServices;
class ClientShipServices;
class GalaxySettings;
class ClientColonyManager;
class ClientCommodity;
class ClientShip;
class PriceTable;
class AssetDownload;
class DockedScreens;
class GameHud;
class HoldingsWnd;
class ChatEntry;
class HudChatEntry;
class LorevaultPages;
class MissionDesk;
class NewsDesk;
struct NewsWndSetup;
class TutorialManager;
class TutorialStage;
class ScreenHost;
class ColonyAnswers;
class GuideAnswers;
class HoldingsAnswers;
class OptionsAnswers;
class PortAnswers;
struct ScreenContext;
class CharacterScreensDesk;
class CharacterWnd;
class ShipStatusWnd;
struct ChatTabsSnapshot;
class Wnd;
namespace ChatCommands {
struct Command;
}
class CharCreateWnd;
class ClientOptions;
class RecreateCharWnd;
class ClientServerTCPSocket;
class ClientServerUDPSocket;
class ClientStarSystem;
class GameConnectionChannel;
class InputRouter;
class LoginWnd;
class NewUserWnd;
class TCPPacketSocket;
class TerrainTileCache;
class WharfholdTCPSocket;
enum class ConnectStatus;
class FrameStats;
class MessageCatalog;
class PlanetTables;
class RichTextSprite;
class Socket;
class ServerListWnd;
class SoundManager;
class SpaceSpriteSet;
class SplashWnd;

// The client program's one application object: it reads "client.cfg", owns the
// options record, the message catalogue, the root draw list and the game
// connections, drives the start-up (loading screen, intro, the front end's first
// window) and runs each frame's update with its accumulators and the in-space
// session's fixed steps. It is the graphics layer's, the sprite loader's, the sound
// manager's and the toolkit's host and installs itself as each while it lives.
//
// A "client.cfg" that can be neither read nor written is reported in an "Error" box
// and `ReadConfig` answers false, which ends the program. Missing pictures and files
// of the start-up are left out; the start-up goes on without them.
class KVClient : public NetManager,
                 public Brisk::GraphicsHost,
                 public Brisk::DesktopSizeSource,
                 public Brisk::SpriteLoadClient,
                 public SoundHost,
                 public SpaceLoadClient,
                 public UiClient,
                 public LoginWndClient,
                 public NewUserWndClient,
                 public GalaxyListClient,
                 public LoginServerEvents,
                 public GameClient,
                 public LoginClient,
                 public AccountClient,
                 public ClientModes,
                 public WatchClient,
                 public AssetClient,
                 public SpaceClient,
                 public CharCreateClient,
                 public RecreateCharClient,
                 public ArenaClient,
                 public ObserverView,
                 public RelationRules {
public:
    static constexpr const char* kConfigName = "client.cfg";
    static constexpr const char* kFirstRunName = "FirstTimeRan.dat";
    static constexpr const char* kMessagesName = "Data/messages.def";
    // Deployment value: the login server a fresh "client.cfg" points at.
    static constexpr const char* kDefaultLoginServer = ServiceAddresses::kDefaultLoginHost;
    // Account ages (seconds since the first run) that make a new player.
    static constexpr int64_t kNewPlayerAge = 86400;
    static constexpr int64_t kNewAccountWindowAge = 604800;
    static constexpr double kLongestFrame = 1.0;
    static constexpr double kLoadingFadeLength = 1.2;
    static constexpr int kIntroRepaintFrames = 3;

    // Hooks the start-up code provides: one step of the message pump (so loaders
    // keep the window alive) and the quit request of the main loop.
    struct Hooks {
        std::function<void()> pumpMessage;
        std::function<void()> postQuit;
    };

    // Reads "options.dat" (through the options record) and "Data/messages.def".
    KVClient(SoundManager* sound, Brisk::SpriteRegistry* sprites);
    ~KVClient() override;
    KVClient(const KVClient&) = delete;
    KVClient& operator=(const KVClient&) = delete;

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // The input router the composition root made over the root draw list: the client
    // hands it the input the start-up does not take, and the new root list after the
    // full-screen toggle. Null (before it exists, or in a test without one) logs each
    // event as not handled. The session and its HUD are handed the router's pointer,
    // keys, menus and screens as they are made: a router that goes away takes the
    // game world with it (`LeaveWorld`) first.
    void AttachInputRouter(InputRouter* input);
    // A screen now covers the game world, or the last one closed (the router's
    // screen-open flag changed): the HUD saves and opens its side bars or puts them
    // back, and an opening ends the session's go-to mode. Outside the world nothing.
    void OnScreenOpenChanged(bool open);

    // The desktop size (as the start-up stored it) into the screen layout.
    void UseDesktopSize();
    // Reads "client.cfg", writing it with its defaults when it is missing; false when
    // it can be neither read nor written (after the "Error" box).
    bool ReadConfig();
    // Whether the "client.cfg" key holds a yes-word ("y...", "yes", "on", "true", "1").
    bool ConfigSaysYes(const char* key) const;
    // Second stage, once the display device runs: the root draw list, the connection
    // objects, "FirstTimeRan.dat", the machine identifier.
    void Init();

    // Start-up loading: the sprite pack, the sounds, the space sprite sets. The
    // loaders pump messages, so frames run meanwhile.
    void LoadGameData();
    void OnSpritesLoaded();
    void OnLoadingFinished() override;
    void SkipIntro();
    // Opens the log-in or new-account window (not when `onlyWhenNoneOpen` and one is).
    void ShowFrontEnd(bool allowNewAccount, bool onlyWhenNoneOpen);

    // One frame: the update with the elapsed seconds, then the drawing.
    void Update(double seconds);
    void Draw();
    // Shows the frame just drawn: only the area the root draw list repainted when the
    // list drew the whole frame (nothing at all when nothing changed), else the whole
    // back buffer. Answers the device's result.
    int32_t PresentFrame();
    // Whether the last `Draw` painted outside the root draw list (the intro, the
    // loading screen, a fade, the game world), so its frame is presented whole.
    bool LastFrameDrawnWhole() const { return frameDrawnWhole_; }
    // Whether the last `Draw` in the game world left its frame out: nothing that shows
    // changed since the frame before, so nothing was drawn and nothing is presented.
    bool LastFrameLeftOut() const { return frameLeftOut_; }
    // Whether world frames where nothing changed are left out (on by default). Off,
    // every frame in the world is drawn whole: the plain form.
    void SetRestingFrames(bool on) { restingFrames_ = on; }
    // How long frames may be left out, with no input and no data arriving on the
    // connections, before an update changes something: 0 while anything moves, has
    // cells left to repaint, connects or has received data left to handle, and always
    // in the game world; else the time left on the front end's earliest timer (the
    // windows' carets, hints and refreshes, the login server's answer and resend
    // times, messages waiting for their send window, the asset queue's turns), or
    // infinity when none runs. The main loop sleeps that long at rest.
    double NextUpdateDueIn() const;
    // The open connections whose arriving data the resting loop wakes for.
    std::vector<const Socket*> SocketsToWatch() const;

    // The window's close button: connections dropped, sounds stopped, quit posted.
    void OnCloseRequest();
    // Input from the main window; the start-up takes what it needs (a key or click
    // skips the intro), the rest goes to the input router.
    bool OnKeyDown(int32_t key);
    bool OnKeyUp(int32_t key);
    bool OnChar(int32_t character);
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnLButtonDown(int32_t x, int32_t y);
    bool OnLButtonUp(int32_t x, int32_t y);
    bool OnRButtonDown(int32_t x, int32_t y);
    bool OnRButtonUp(int32_t x, int32_t y);
    bool OnMouseWheel(int32_t delta, int32_t x, int32_t y);
    void OnActivate(bool active);
    void OnPointerLeft();

    // GraphicsHost.
    void ShowErrorMessage(const std::string& caption, const std::string& text) override;
    bool IsDownloadableAsset(const std::string& name) const override;
    bool IsBuildingPack() const override { return false; }
    bool UseSystemMemorySurfaces() const override { return !offscreenSurfaces_; }
    Brisk::LightMapView GetSharedLightMap() const override;
    uint32_t GetStartTime() const override { return uint32_t(startTickMs_); }
    // DesktopSizeSource.
    Size GetDesktopSize() const override;
    // SpriteLoadClient, SpaceLoadClient and SoundHost.
    void SetLoadingProgress(float progress) override { loading_.SetProgress(progress); }
    void PumpMessage() override;
    void NoteBiodomeSpriteLoaded() override { biodomeSpriteLoaded_ = true; }
    bool IsAppForeground() const override { return foreground_.load(); }
    void RequestDownload(int kind, const std::string& path) override;
    // UiClient.
    bool IsWordFilterOn() const override;
    void PlayAlertSound(int32_t kind) override;

    // --- Frame-rate text, fades, the hold after a screen fade, the full-screen toggle
    // and the game connection's set-up.
    //
    // The frame-rate text ("FPS: .. Average: .."), made once the client is
    // initialised; Alt+F toggles it. It is drawn over the game world only.
    void CreateFrameRateText();
    void ToggleFrameRate();
    bool IsFrameRateShown() const { return frameRateShown_; }
    // The main loop's statistics after each frame; the text follows them while shown.
    void NoteFrameStats(const FrameStats& stats);
    // Between `Draw` and `AfterDraw`: the text onto the back buffer while shown.
    void DrawFrameRate();
    // The work deferred to the end of a frame: a requested screen fade starts (and the
    // world's drawing holds for 0.5 s).
    void AfterDraw();
    void RequestScreenFade() { screenFadeRequested_ = true; }
    // Fades a picture of the screen as it is now.
    void StartScreenFade(float duration, Fade::Direction direction);
    // Fades the splash window's picture (opening the window when it is missing).
    void StartSplashFade(float duration, Fade::Direction direction);
    const Fade& ScreenFade() const { return screenFade_; }
    const Fade& SplashFade() const { return splashFade_; }
    float HoldTimer() const { return holdTimer_; }
    // The cursor pictures, by handle: 0 the normal pointer, then the pointers the
    // windows choose (see `ShowCursorPicture`), each in "data\cursors\cursorN.png".
    static constexpr int kCursorCount = 8;
    // The window the toggle re-creates and the cursors belong to; the start-up
    // attaches it once it exists (the cursors are then loaded into it) and detaches
    // it (null) before it goes.
    void AttachWindow(Platform::Window* window);
    // Shows cursor picture `handle` (0..7) as the pointer; false when that picture is
    // missing or the system shows no cursors of its own (the pointer stays).
    bool ShowCursorPicture(int handle);
    // Switches between full screen and windowed: "client.cfg" notes the new mode, the
    // window, the display's surfaces and the root draw list are made again, and the
    // server is asked to put the player back where they were.
    void ToggleFullScreen();
    // The toggle at the end of the next update (from the options screen).
    void RequestFullScreenToggle() { fullScreenToggleRequested_ = true; }
    bool IsFullScreenToggleRunning() const { return toggleRunning_; }
    bool IsReentryAfterTogglePending() const { return reentryAfterToggle_; }

    // False when "Data/messages.def" could not be read; the start-up then ends.
    bool MessagesLoaded() const { return messagesLoaded_; }
    const MessageCatalog& Messages() const { return *messages_; }
    bool IsLogging() const { return logging_; }
    bool IsFullScreen() const { return fullScreen_; }
    bool IsIntroOn() const { return introOn_; }
    bool IsLoadingInProgress() const { return loadingInProgress_; }
    bool IsLoadingFinished() const { return loadingFinished_; }
    bool IsFrontEndShown() const { return frontEndShown_; }
    bool IsIntroDone() const { return introDone_; }
    bool IsIntroPlaying() const { return intro_.IsPlaying(); }
    bool IsNewPlayer() const override { return newPlayer_; }
    // The chat's game-tips switch: on at start while the first run is less than a day
    // old, never stored. Toggling shows the chat bar's notice first, when there is one.
    bool AreGameTipsOn() const { return gameTips_; }
    void SetGameTips(bool on) { gameTips_ = on; }
    void ToggleGameTips();
    int64_t AccountAge() const { return accountAge_; }
    uint32_t MachineId() const { return machineId_; }
    const std::string& LoginServer() const { return loginServer_; }
    ClientOptions* Options() const { return options_.get(); }
    Brisk::DrawList* RootDrawList() const { return rootDrawList_.get(); }
    FixedStepDrain& StepDrain() { return stepDrain_; }
    const std::array<float, 256>& CosTable() const { return cosTable_; }
    const std::array<float, 256>& SinTable() const { return sinTable_; }

    // ---- Connections, client modes and the game world (KVClientConnections.cpp,
    // KVClientLogin.cpp, KVClientWorld.cpp, KVClientClock.cpp, KVClientGameServices.cpp) ----
    static constexpr uint16_t kLoginServerPort = 7000;
    static constexpr int32_t kDefaultGalaxyPort = 7797;
    static constexpr double kLoginConnectSeconds = 20.0;
    static constexpr double kGameConnectSeconds = 60.0;
    // How long one frame may spend receiving on the game connection. Each receive
    // call hands on at most 200 messages, so a frame calls again while more wait and
    // this time lasts: a burst of small messages is worked off at the rate they come
    // instead of filling the receive ring.
    static constexpr int64_t kReceiveBudgetMs = 10;
    // Accounts younger than this (21 days) count as new.
    static constexpr int64_t kNewAccountAge = 1814400;
    static constexpr int kRoundTripRing = 40;
    // Deployment values: the two staff accounts, compared without regard to case.
    static constexpr const char* kStaffAccounts[2] = {"wharfhold", "wharfhold admin"};

    // The log-in front end: LoginWndClient, NewUserWndClient, GalaxyListClient and
    // LoginServerEvents.
    void ConnectLoginServer() override;
    // Starts a fresh login-server connection that resends the log-in each frame until
    // it went out.
    void ConnectLoginServerForLogin();
    bool IsLoginServerConnected() const override;
    bool SendLogin(const std::string& name, const std::string& password) override;
    bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email, uint32_t wordA,
        uint32_t wordB) override;
    // Asks for a fresh galaxy list (request 40 with 65535); false when the
    // login-server connection is not up.
    bool RequestGalaxyList();
    void RefreshGalaxyList() override;
    void ConnectToGalaxy(const std::string& host, int32_t port, const ChosenGalaxy& galaxy) override;
    // Starts the game connection to a galaxy (60 s to connect).
    void SetGalaxyAddress(const std::string& host, int32_t port);
    // The port of the galaxy last chosen (7797 before any).
    int32_t GetGalaxyPort() const { return galaxyPort_; }
    bool IsGalaxyConnectPending() const override { return gameConnect_.IsRunning(); }
    // The galaxy the player chose, kept for the game once connected.
    void SetChosenGalaxy(const ChosenGalaxy& galaxy) { chosenGalaxy_ = galaxy; }
    const std::string& GetChosenGalaxyName() const { return chosenGalaxy_.name; }
    void SetHiddenGalaxyChosen() override { hiddenGalaxyChosen_ = true; }
    void SetCredentials(const std::string& name, const std::string& password) override;
    uint32_t GetMachineId() const override { return machineId_; }
    void OpenLoginWnd() override;
    void OpenNewUserWnd() override;
    void CloseLoginWnd();
    void CloseNewUserWnd() override;
    GalaxyListTarget* OpenServerListWnd() override;
    void OnGalaxyListClosed(GalaxyListTarget* list) override;
    // Back to the login window (true) or to the galaxy list through a new log-in.
    void ReturnToFrontEnd(bool toLogin);
    void RequestQuit() override;
    void OnLoginServerLoginFailed(uint8_t code) override;
    void OnLoginServerLoginOK() override;
    void OnNewAccountCreated() override;
    void OnNewAccountRefused(const std::string& text, uint32_t code) override;
    AccountInfo* GetAccountInfo() override { return &account_; }
    GalaxyListAccount GetListAccount() const override;
    bool IsStaffAccount() const override;
    // The account is younger than 21 days.
    bool IsNewAccount() const { return accountAgeValue_ < kNewAccountAge; }

    // GameClient.
    SessionKeys& GetSessionKeys() override { return sessionKeys_; }
    // The arena view answers for the session once it is part of the program; until then
    // the player is never in space as the socket layer sees it.
    InSpaceSession* GetInSpaceSession() override;
    void ShowConnectionFailed() override;
    void DropGameConnection() override;
    void AddPingSample(double seconds, uint32_t serverStamp) override;

    // LoginClient (ReturnToLoginScreen answers GalaxyListClient too).
    void ShowCharacterCreateText(const std::string& text) override;
    void AcceptLogin(const LoginReply& reply) override;
    void OpenDatagramSocket(uint16_t localPort, uint32_t playerId) override;
    void RecordLogin(uint32_t galaxyValue) override;
    bool ShowGalaxyListNotice(const std::string& text) override;
    void ReturnToLoginScreen() override { ReturnToFrontEnd(true); }
    void SetCreateValue(int32_t value) override;
    void OpenCharacterCreation(int32_t value) override { OpenCharCreateWnd(value, false); }
    void OpenPremiumStore() override;
    void ShowConnectButtonUnselected() override;
    // AccountClient.
    void SetAccountValues(int32_t a, int32_t b, bool flag) override;
    int64_t AccountAgeSeconds() const override { return accountAgeValue_; }
    void SetMonthlyRankings(bool on) override;
    int64_t SecondsSinceFirstRun() const override { return accountAge_; }
    void SetViewModeFlag() override;
    void SetViewMode(int mode) override;
    // WatchClient.
    uint32_t SoccerBallId() const override;
    void SetSpectated(uint32_t objectId, uint32_t value) override;
    void ClearSpectated() override;
    void SetSpectator(bool on) override;
    // ClientModes (also IsStaffAccount above).
    void UseTcpMovement() override;
    void SetServerOption(bool on) override;
    void SetStaffMode(bool on) override;
    void SetSecondModeOption(bool on) override;
    void SetGalaxyFlags(bool flag, bool option) override;
    // AssetClient.
    void OnAssetDownloaded(const std::string& name) override;
    void ShowErrorBox(const std::string& title, const std::string& text) override { ShowErrorMessage(title, text); }

    // CharCreateClient (also IsStaffAccount, GetMachineId, ResetPlayerState and
    // ShowGalaxyListNotice above and below) and RecreateCharClient (IsBlitzkriegGalaxy,
    // IsSoccerGame and GetMachineId).
    bool HasGameConnection() const override;
    std::string GetAccountName() const override { return userName_; }
    bool IsBlitzkriegGalaxy() const override;
    bool IsSoccerGame() const override;
    bool IsPlayerActive() const override;
    ClientOptions* GetOptions() override { return options_.get(); }
    void SetCreationRequested() override { creationRequested_ = true; }
    void SetGalaxyListConnecting(bool connecting) override;
    void OnCharCreateWndClosed(CharCreateWnd* wnd) override;

    // ArenaClient and ObserverView.
    // Either the minute's average or the last second's rate below 16.
    bool IsFrameRateLow() const override
    {
        return averageFrameRate_ < kLowFrameRate || lastSecondRate_ < kLowFrameRate;
    }
    // The galaxy editor's switch counts as well as the spectator's.
    bool IsEditorOrObserver() const override { return spectator_ || galaxyEditing_; }
    void ForgetSpectated(int32_t objectId) override;
    int32_t SpectatedObjectId() const override { return spectatedId_; }
    double SecondsSinceGalaxyLogin() const override;
    void SendTimeSync() override;
    bool ServerFiresTurrets() const override { return udpMovement_; }
    int64_t ServerClockOffset() const override { return serverClockOffset_; }
    void SetServerClockOffset(int64_t offset) override { serverClockOffset_ = offset; }
    float AveragedFrameRate() const override { return averageFrameRate_; }
    bool IsFrameRateHigh() const override
    {
        return averageFrameRate_ > kHighFrameRate && lastSecondRate_ > kHighFrameRate;
    }
    void SetStateTimer(int32_t value) override;
    bool IsStateTimerActive() const override;
    int64_t MsSinceGameMessage() const override;
    int64_t MsSinceDatagram() const override;
    bool IsObserverMode() const override { return spectator_; }
    bool ShowsSpectatorView() const override { return spectatedId_ > 0; }

    // RelationRules: the flags the space objects' hostility rules read.
    bool IsObserver() const override { return spectator_; }
    // True without the galaxy's settings, else the settings' finite-protection test.
    bool HasUNProtection() const override;
    // A surface is shown and no docked screen hides it.
    bool IsOnPlanetSurface() const override;
    bool HasCorporationAccess() const override { return corporationAccess_; }
    // The character status update's flag that opens the corporation's objects.
    void SetCorporationAccess(bool on) { corporationAccess_ = on; }
    bool IsTcpMovement() const { return !udpMovement_; }
    const SessionTimers& Timers() const { return sessionTimers_; }

    // SpaceClient.
    float ServerTimeLag(uint32_t stamp) const override { return float(GetServerTimeLag(stamp)); }
    void ChangeLocation(const LocationChange& change) override { OnLocationChanged(change); }
    void NoteShipStatus() override;
    void KeepShipStatus(const ShipStatus& status) override { keptShipStatus_ = status; }
    bool HasKeptShipStatus() const { return keptShipStatus_.has_value(); }

    // Modes and results.
    void DropLoginWnd();
    // Closes the log-in window, hides the galaxy list and opens the character-creation
    // screen (replacing an open one); the flag is not used by the front end's callers.
    void OpenCharCreateWnd(int32_t tourneyPoints, bool flag);
    void CloseCharCreateWnd();
    CharCreateWnd* GetCharCreateWnd() const { return charCreateWnd_; }
    bool IsCreationRequested() const { return creationRequested_; }
    void OnGameLoginFailed(uint8_t code);
    void OnGameLoginOK(uint32_t galaxyValue);
    // Makes the in-space session (with its camera) unless one exists; the client
    // owns it until `LeaveWorld` destroys it.
    void EnterWorld();
    void LeaveWorld();
    // The session while the player is in the game world; null otherwise.
    ArenaView* Arena() const { return arena_.get(); }
    bool IsInWorld() const { return arena_ != nullptr; }
    // Once per main-loop pass: the held key actions, the keyboard's owner and the
    // pointer go to the session, and the control records it wrote are sent.
    void SampleArenaControls();
    // The location bar's text for open space: the name and the galaxy coordinates.
    void ShowSystemLocation(const ClientStarSystem& system);
    void OnLocationChanged(const LocationChange& change);
    // The deferred return to the galaxy list, and with `reconnect` the new game
    // connection to the same galaxy once the login server is reached again.
    void RequestLogOut(bool reconnect);
    bool IsGalaxyReconnectRequested() const { return reconnectGalaxy_; }
    // A new game connection to the galaxy last chosen; clears the reconnect request.
    void ReconnectGalaxy();
    // What AfterDraw runs first at the frame's end: the deferred return and leave of the world.
    void RunDeferredActions();
    void ResetPlayerState() override;
    void ResetSessionState();
    void ResetGameGlobals();
    // Closes what the session shows over or in place of the view on the way back to
    // the front end: the open full-size screen, the docked screens and the chat bar.
    void CloseSessionScreens();

    // Connections.
    // Starts or polls the connect of `socket` when it exists and is not connected:
    // true once it is up; status tells pending or a hard failure.
    static bool TryConnect(TCPPacketSocket* socket, const std::string& host, int32_t port, ConnectStatus& status);
    void EndGameConnectAttempt();
    void RecreateGameSocket();
    void DeleteGameSocket();
    // The connect failure's text, naming the port of the server that could not be
    // reached, in the open front-end window.
    void ShowServerConnectFailure(int32_t port);
    ClientServerTCPSocket* GameConnection() const { return gameConnection_.get(); }
    // The request channel to hand the screens and the HUD: it outlives every connection
    // and sends through the current one.
    RequestChannel& Requests() { return requestSender_; }
    const std::string& GalaxyHost() const { return galaxyHost_; }
    const ConnectPacer& GameConnectPacer() const { return gameConnect_; }
    // The frame's receive time (kReceiveBudgetMs); a test that must not depend on the
    // machine's speed gives it room to take everything waiting.
    void SetReceiveBudgetMs(int64_t ms) { receiveBudgetMs_ = ms; }
    bool IsEnterPending() const { return enterPending_; }
    bool IsLoggedIn() const { return loggedIn_; }
    int64_t LoginTime() const { return loginTime_; }
    uint32_t PlayerId() const { return playerId_; }
    uint32_t ServerVersion() const { return serverVersion_; }
    bool LoginOption() const { return loginOption_; }
    // Set by the first positive character-creation value, and stays set.
    bool HasCreateFlag() const { return createFlag_; }

    // Clock.
    // Seconds since the server stamped a message, corrected by the clock offset,
    // 0..2.5; 0 for stamp 0.
    double GetServerTimeLag(uint32_t stamp) const;
    int64_t GetServerClockOffset() const { return serverClockOffset_; }
    int32_t MinRoundTripMs() const { return minRoundTripMs_; }
    int64_t MsSinceLocationChange() const;
    int CurrentLocation() const { return currentLocation_; }

private:
    // Closes an open holdings screen and drops the colony details it was waiting for:
    // both belong to the world being left.
    void DismissHoldings();
    // An open galaxy map shows the system the player was placed in at its middle.
    void CentreOpenGalaxyMap(const ClientStarSystem& system);
    int64_t MsSinceShipStatus() const;
    int LastColonyLocation() const { return lastColonyLocation_; }
    int LastHostileLocation() const { return lastHostileLocation_; }
    void InstallConnectionServices();
    void RemoveConnectionServices();
    void StepConnections(double seconds);
    void StepGameConnect(double seconds);
    void DestroyGameConnection();
    void RememberLastLocation();
    void PlaceInOpenSpace(const LocationChange& change, ClientStarSystem& system);
    void PlaceOnSurface(const LocationChange& change, ClientStarSystem& system);
    void PlaceInColony(const LocationChange& change, ClientStarSystem& system);

    AccountInfo account_;
    SessionKeys sessionKeys_;
    RequestSender requestSender_;
    // The chat line the screens are handed.
    ClientChatLine chatLine_;
    // The HUD's, the galaxy map's and the tutorial's view of the session held now and
    // their commands to it; between sessions it answers "no session".
    ArenaSessionAccess sessionAccess_{[this] { return arena_.get(); }};
    std::unique_ptr<GameConnectionChannel> channel_;
    // The asset file the game connection is receiving, one per connection.
    std::unique_ptr<AssetDownload> assetDownload_;
    // A connection replaced by a message handler (a refused log-in going back to the
    // log-in window) lives on until its receive pass has returned.
    std::unique_ptr<ClientServerTCPSocket> retiredConnection_;
    bool receiving_ = false;
    int64_t receiveBudgetMs_ = kReceiveBudgetMs;
    std::string userName_;
    std::string password_;
    std::string galaxyHost_;
    int32_t galaxyPort_ = kDefaultGalaxyPort;
    ChosenGalaxy chosenGalaxy_;
    bool hiddenGalaxyChosen_ = false;
    ConnectPacer gameConnect_{1e-20};
    bool loginResend_ = false;
    bool reconnectGalaxy_ = false;
    bool enterPending_ = false;
    bool loggedIn_ = false;
    int64_t loginTime_ = 0;
    uint32_t serverVersion_ = 0;
    uint32_t playerId_ = 0;
    bool loginOption_ = false;
    int32_t createValue_ = 0;
    bool createFlag_ = false;
    CharCreateWnd* charCreateWnd_ = nullptr;
    bool creationRequested_ = false;
    int64_t accountAgeValue_ = 0;
    bool deferredReturn_ = false;
    bool deferredLeave_ = false;
    int currentLocation_ = -1;
    int lastColonyLocation_ = -1;
    int lastHostileLocation_ = -1;
    // The last planet the player was at ("/land" without a colony to go back to).
    int lastPlanetLocation_ = -1;
    int32_t minRoundTripMs_ = 1000;
    int64_t serverClockOffset_ = 0;
    std::array<float, kRoundTripRing> roundTrips_{};
    int roundTripPosition_ = 0;
    uint32_t pingCalls_ = 0;
    int64_t lastLocationChangeMs_ = 0;
    int64_t lastShipStatusMs_ = 0;
    // The ship status that came while there was no session, for the next one made.
    std::optional<ShipStatus> keptShipStatus_;
    // ---- end of connections, modes and world ----

public:
    // ---- Front-end windows (KVClientFrontEnd.cpp) ----
    // Depths in the root draw list: the log-in window over the galaxy list, the
    // splash picture under everything.
    static constexpr int32_t kLoginWndZ = 62300;
    static constexpr int32_t kNewUserWndZ = 60275;
    static constexpr int32_t kServerListWndZ = 60200;
    static constexpr int32_t kCharCreateWndZ = 60300;
    static constexpr int32_t kSplashWndZ = 200;

    // A log-in or new-account window or the galaxy list is open.
    bool IsFrontEndWindowOpen() const;
    void OnLoginWndClosed(LoginWnd* wnd) override;
    // The open windows; null when closed (the draw list owns them).
    LoginWnd* GetLoginWnd() const { return loginWnd_; }
    ServerListWnd* GetServerListWnd() const { return serverListWnd_; }
    SplashWnd* GetSplashWnd() const { return splashWnd_; }
    // The splash picture over the whole screen, replacing an earlier one.
    void OpenSplashWnd();
    void CloseSplashWnd();
    void CloseServerListWnd();
    NewUserWnd* GetNewUserWnd() const { return newUserWnd_; }

    // The login-server connection (KVClientLoginServer.cpp). The log-in is resent for
    // 10 s after a connect that asked for it, until the connection sent one.
    static constexpr double kLoginResendSeconds = 10.0;
    // A log-in or new-account request the login server leaves unanswered this long (the
    // connect time) gets the connect failure text, as a server that cannot be reached.
    static constexpr double kLoginAnswerSeconds = kLoginConnectSeconds;
    void ShowAccountCreated() override;
    bool IsAwaitingLoginAnswer() const { return loginAnswerLeft_ > 0.0; }
    WharfholdTCPSocket* LoginConnection() const { return loginConnection_.get(); }
    const ConnectPacer& LoginConnectPacer() const { return loginConnect_; }
    bool IsLoginResendOn() const { return loginResend_; }
    // "LoginPort" in "client.cfg", else 7000.
    uint16_t LoginPort() const { return loginPort_; }
    // The Adler-32 of the client program file, sent with the login requests; read
    // once, before the first login window or connection needs it.
    uint32_t BuildValue();
    void RecreateLoginSocket();
    void DeleteLoginSocket();

private:
    // Puts a new front-end window into the root draw list at `z` and attaches it;
    // null (the window dropped) while there is no root draw list yet.
    template <typename Window> Window* AddFrontEndWnd(std::unique_ptr<Window> wnd, int32_t z, const char* name);
    // Forgets the windows the root draw list is about to destroy.
    void ForgetFrontEndWindows();

    // A key or click now only skips the intro.
    bool IntroTakesInput() const;
    void StepLoginConnection(double seconds);
    void StepLoginConnect(double seconds);
    // Counts down the wait for the login server's answer; true when it ran out.
    bool StepLoginAnswer(double seconds, uint64_t messagesBefore);
    void DestroyLoginConnection();

    LoginWnd* loginWnd_ = nullptr;
    NewUserWnd* newUserWnd_ = nullptr;
    ServerListWnd* serverListWnd_ = nullptr;
    std::unique_ptr<WharfholdTCPSocket> loginConnection_;
    // A login connection replaced while its own message is handled, kept until the
    // receive pass returns.
    std::unique_ptr<WharfholdTCPSocket> retiredLoginConnection_;
    bool receivingLogin_ = false;
    ConnectPacer loginConnect_{0.001};
    double loginResendLeft_ = 0.0;
    // Seconds left for the login server to answer a request it was sent; 0: none asked.
    double loginAnswerLeft_ = 0.0;
    // The current connection object has been up (so a drop is worth a new connect).
    bool loginWasUp_ = false;
    uint16_t loginPort_ = kLoginServerPort;
    std::optional<uint32_t> buildValue_;
    SplashWnd* splashWnd_ = nullptr;
    // ---- end of front-end windows ----

private:
    void ApplyConfig(const Brisk::File::cfg& config);
    void ReadFirstRunTime();
    void StepIntro(double seconds);
    void StartIntro();
    void PlayOpeningSound();
    void EndIntro();
    // 0 while loading, then up to 255 as the loading screen fades out.
    int LoadingFadeLevel() const;
    void LogLine(const std::string& line) const;

    SoundManager* sound_;
    Brisk::SpriteRegistry* sprites_;
    Hooks hooks_;
    InputRouter* input_ = nullptr;
    std::unique_ptr<ClientOptions> options_;
    // The open re-creation screen, which clears this as it goes.
    WndRef<RecreateCharWnd> recreateWnd_;
    std::unique_ptr<MessageCatalog> messages_;
    std::unique_ptr<Brisk::File::cfg> config_;
    std::unique_ptr<Brisk::DrawList> rootDrawList_;
    std::unique_ptr<ClientServerTCPSocket> gameConnection_;
    std::unique_ptr<ClientServerUDPSocket> datagrams_;
    std::unique_ptr<PlanetTables> planetTables_;
    std::unique_ptr<SpaceSpriteSet> spaceSprites_;
    // The in-space session and what it hands back; the session goes first.
    static constexpr float kLowFrameRate = 16.0f;
    static constexpr float kHighFrameRate = 50.0f;
    void SendControlOutbox();
    SessionTimers sessionTimers_;
    // A ship record came since the galaxy's log-in.
    bool shipRecordSeen_ = false;
    std::vector<MovementReport> controlOutbox_;
    uint32_t movementSequence_ = 0;
    bool udpMovement_ = true;
    bool spectator_ = false;
    int32_t spectatedId_ = 0;
    bool corporationAccess_ = false;
    float lastSecondRate_ = 60.0f;
    // The main loop's average over the last minute (or the seconds measured so far),
    // copied each frame; 60 again for each galaxy.
    float averageFrameRate_ = 60.0f;
    // The surface tiles outlive the sessions (made with the first).
    std::unique_ptr<TerrainTileCache> terrainTiles_;
    bool pointerInWindow_ = false;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    std::unique_ptr<ArenaView> arena_;
    // Wall-clock seconds of the last alert of kinds 0 and 1: each sounds at most once in 3 s.
    std::array<int64_t, 2> lastAlert_{{-3, -3}};
    std::array<float, 256> cosTable_{};
    std::array<float, 256> sinTable_{};

    bool messagesLoaded_ = false;
    std::string loginServer_;
    bool logging_ = false;
    bool fullScreen_ = true;
    bool offscreenSurfaces_ = true;
    bool introOn_ = true;
    std::atomic<bool> foreground_{true};

    int64_t startWallTime_ = 0;
    int64_t startTickMs_ = 0;
    int64_t accountAge_ = 0;
    bool newPlayer_ = false;
    // The news' notice of a ship lost while away: set by the first ship record after a
    // log-in that is an escape pod, taken by the first news screen's close, cleared at
    // each accepted log-in.
    bool unreadNews_ = false;
    bool gameTips_ = false;
    uint32_t machineId_ = 0;

    // Start-up state.
    LoadingScreen loading_;
    Intro intro_;
    bool loadingInProgress_ = false;
    bool loadingFinished_ = false;
    bool spritesLoaded_ = false;
    bool biodomeSpriteLoaded_ = false;
    double sinceLoadingFinished_ = 0.0;
    bool introStarted_ = false;
    bool introSkipped_ = false;
    bool introDone_ = false;
    bool introEndHandled_ = false;
    bool loadingWasVisible_ = false;
    int introRepaintFrames_ = 0;
    bool frontEndShown_ = false;
    bool frameDrawnWhole_ = true;
    // A world frame is left out when its key (the world, the objects in view, the
    // radar, the frame-rate text) is the last drawn frame's, no window marked an area
    // and the back buffer is as that frame left it.
    bool LeaveOutWorldFrame();
    bool restingFrames_ = true;
    bool frameLeftOut_ = false;
    // Set by LeaveOutWorldFrame: docked, with the key unchanged and only marked areas
    // to show, so the frame repaints and presents those areas alone.
    bool onlyMarksChanged_ = false;
    bool worldKeyValid_ = false;
    uint64_t worldKey_ = 0;
    uint64_t backSerial_ = 0;
    uint64_t backVersion_ = 0;

    FixedStepDrain stepDrain_;
    static constexpr int kDatagramsPerFrame = 10;

    // Frame-rate text, fades, hold, full-screen toggle, game connection set-up.
    void StepFades(float seconds);
    void DrawFades();
    void DrawFadePicture(Brisk::Bitmap* picture, const Fade& fade);
    std::unique_ptr<RichTextSprite> frameRateText_;
    bool frameRateShown_ = false;
    Fade splashFade_;
    Fade screenFade_;
    std::unique_ptr<Brisk::Bitmap> screenFadePicture_;
    bool splashFadeInAfterScreenFade_ = false;
    bool screenFadeRequested_ = false;
    float holdTimer_ = -1.0f;
    Platform::Window* window_ = nullptr;
    std::array<int, kCursorCount> cursorNumbers_{};
    bool fullScreenToggleRequested_ = false;
    bool toggleRunning_ = false;
    bool reentryAfterToggle_ = false;
public:
    // ---- The HUD, the window commands and the game services (KVClientHud.cpp,
    // KVClientScreens.cpp, ClientGameServices) ----
    // The HUD beside the session: built by EnterWorld right after the session, destroyed
    // by LeaveWorld before it; null outside the game world.
    GameHud* Hud() const { return hud_.get(); }
    // The HUD's chat bar as the input router asks of it, while the HUD exists.
    ChatEntry* HudChat() const;
    // The open screens that show the player's ship (Earth's colonist pick-up, the
    // jettison list, the port information, the shipyard's lists) take its new record.
    void RefreshScreensOfShip();
    // The player's ship record came: the first of a galaxy that finds the player in the
    // escape pod has the news screen tell them what happened when it is next read.
    void NoteShipRecord(int32_t hull);
    ScreenHost& Screens() const { return *screens_; }
    ClientGameServices& GameServices() const { return *gameServices_; }
    // The lines the chat bar showed during this stay in the world.
    const ChatLineStore& ChatLines() const { return *chatLines_; }
    // The moderator's galaxy-edit switch (the galaxy map's "Edit"): it reaches the
    // session only for a staff account or a character with the moderator badge.
    void SetGalaxyEditMode(bool on);
    bool IsGalaxyEditing() const { return galaxyEditing_; }
    bool MayEditGalaxy() const;
    // The galaxy's settings table, filled by the galaxy data and installed for the
    // client's life.
    GalaxySettings& Settings() const { return *galaxySettings_; }
    AssetDownloadQueue& AssetQueue() const { return *assetQueue_; }
    SoundManager* Sound() const { return sound_; }
    // A system line in the chat bar (nothing without one).
    void AddChatLine(const std::string& text);
    // A chat line on channel 0 to the game server; false when it could not be sent.
    bool SendChatCommand(const std::string& text);
    // Queues a missing data file for the server to send.
    void QueueAssetDownload(const std::string& name, int32_t value);
    // Each frame: the queue's first file asked for, at most every five seconds, and
    // every 90 s a few sound files' names checked for one that is missing.
    void StepAssetDownloads();
    // The clock the asset queue paces its requests by; a test may hold it.
    void SetAssetClock(std::function<int64_t()> clock) { assetClock_ = std::move(clock); }
    // What the session messages set (KVClientGameServices.cpp).
    struct SessionModes {
        int32_t accountA = 0;
        int32_t accountB = 0;
        bool accountFlag = false;
        bool monthlyRankings = false;
        bool viewModeFlag = false;
        int viewMode = 0;
        bool staffMode = false;
        bool secondModeOption = false;
        bool galaxyFlag = false;
        bool galaxyOption = false;
    };
    const SessionModes& Modes() const { return modes_; }
    static constexpr float kWarpEngineStopSeconds = 7.0f;
    // The holdings screen opened for the premium store to count the colonies (null
    // when it did not open).
    HoldingsWnd* OpenHoldingsForStore();
    // The store's "Re-create Character" offer: the re-creation screen as a new history step.
    bool OpenRecreationFromStore();

private:
    void BuildHud();
    void DestroyHud();
    // Moves a full-size screen just opened from its authored place to where the HUD
    // stands the screens in this screen layout (the same place in 1024 x 768).
    void PlaceScreenAtView(Wnd& screen);
    // The keys no window and no session took: the HUD's hot keys and Escape.
    bool HudKeyDown(int32_t key);
    bool HudKeyUp(int32_t key);
    // The chat commands the client carries out on the session: the warp's engine stop
    // and the travel commands (ChatTravel). False for the others.
    bool RunChatSessionCommand(const ChatCommands::Command& command);
    // A placement's docked screen comes or goes: the session and the HUD are told.
    void SetDockedScreen(bool up);
    // What the screen openers reach of the client (KVClientScreens.cpp).
    ScreenContext MakeScreenContext();
    std::unique_ptr<ClientGameServices> gameServices_;
    // The player's ship record and the ship messages' changes (ShipClient).
    std::unique_ptr<ClientShipServices> shipServices_;
    std::unique_ptr<GalaxySettings> galaxySettings_;
    // The colonies the holdings and colony-data messages fill, for the screens that show them.
    std::unique_ptr<ClientColonyManager> colonies_;
    // Item prices and the weapons factory's recipes, read by the records and the screens.
    std::unique_ptr<PriceTable> prices_;
    bool galaxyEditing_ = false;
    std::unique_ptr<ScreenHost> screens_;
    // The colony record handler's answers, reaching the open colony screens.
    std::unique_ptr<ColonyAnswers> colonyAnswers_;
    // What reaches the open guide, holdings and options screens from the handlers and
    // the records, for the client's life (shell/screens/).
    std::unique_ptr<GuideAnswers> guideAnswers_;
    std::unique_ptr<HoldingsAnswers> holdingsAnswers_;
    std::unique_ptr<OptionsAnswers> optionsAnswers_;
    // The station messages' answers to the open port screens, for the client's life.
    std::unique_ptr<PortAnswers> portAnswers_;
    std::unique_ptr<AssetDownloadQueue> assetQueue_;
    std::function<int64_t()> assetClock_;
    bool assetDownloadsOn_ = false;
    int64_t lastAssetCheckMs_ = 0;
    std::unique_ptr<ChatLineStore> chatLines_;
    std::unique_ptr<ChatTabsSnapshot> savedChatTabs_;
    std::unique_ptr<GameHud> hud_;
    std::unique_ptr<HudChatEntry> chatEntry_;
    SessionModes modes_;
    // ---- end of the HUD, window commands and game services ----
public:
    // ---- The docked screens and the trade screen (KVClientDocking.cpp) ----
    // Made with the session, gone with it; null outside the game world.
    DockedScreens* Docked() const { return dockedScreens_.get(); }

private:
    void MakeDockedScreens();
    // The screen a port, star-dock or Earth placement puts in place of the view.
    void OpenDockedScreen(int kind, ClientStarSystem& system, uint32_t place);
    void CloseDockedScreens();
    void RefreshOpenHoldings();
    // The open galaxy map takes the player's custom flag colours after they changed.
    void RefreshOpenMapFlagColors();
    std::unique_ptr<DockedScreens> dockedScreens_;
    // ---- end of the docked screens ----

    // ---- The guide: the tutorial, the encyclopedia and the mission screens (KVClientGuide.cpp) ----
public:
    TutorialManager* Tutorial() const { return tutorial_.get(); }
    // The encyclopedia's pages, read at the first use.
    const LorevaultPages& Lorevault();
    // The news screen's desk with the session; null outside the game world.
    NewsDesk* News() const { return newsDesk_.get(); }

private:
    // The mission screens' desk with the session; the tutorial's script is read once.
    void MakeGuide();
    void DropGuide();
    void StepTutorial(double seconds);
    std::unique_ptr<TutorialManager> tutorial_;
    std::unique_ptr<LorevaultPages> lorevault_;
    std::unique_ptr<MissionDesk> missionDesk_;
    std::unique_ptr<TutorialStage> tutorialStage_;
    // The news screen's galaxy name, export choice and the client's notice text.
    NewsWndSetup NewsSetup() const;
    std::unique_ptr<NewsDesk> newsDesk_;
    // ---- end of the guide ----

    // ---- The character screens: the profile and the captains list (KVClientCharacter.cpp) ----
public:
    // Made with the session, gone with it; null outside the game world.
    CharacterScreensDesk* CharacterDesk() const { return characterDesk_.get(); }
    // Opens a character's profile (0 or less: the player's own) through the window
    // commands; false when nothing opened.
    bool OpenCharacterProfile(int32_t characterId);
    // The open ship status screen; null once it closed (its list deletes it later).
    ShipStatusWnd* GetShipStatus() const;
    // Opens the ship status screen of a character's ship (0 or less: the player's own)
    // through the window commands; false when nothing opened.
    bool OpenShipStatus(int32_t characterId);

private:
    void MakeCharacterDesk();
    // A new profile of the character; an open one closes first.
    std::unique_ptr<CharacterWnd> MakeProfile(int32_t characterId);
    // A new ship status screen of the character's ship; an open one closes first.
    std::unique_ptr<ShipStatusWnd> MakeShipStatus(int32_t characterId);
    WndRef<ShipStatusWnd> shipStatus_;
    std::unique_ptr<CharacterScreensDesk> characterDesk_;
    // ---- end of the character screens ----
};
