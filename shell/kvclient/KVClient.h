#pragma once

#include "client/frontend/ChosenGalaxy.h"
#include "game/records/AccountInfo.h"
#include "net/ServiceAddresses.h"
#include "shell/ClientChatLine.h"
#include "shell/ClientKeyboard.h"
#include "shell/ConnectPacer.h"
#include "shell/Fade.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/frontend/FrontEnd.h"
#include "shell/session/GalaxyLogin.h"
#include "shell/session/WorldHost.h"
#include "shell/host/ClientHost.h"
#include "shell/FixedStepDrain.h"
#include "shell/Intro.h"
#include "shell/LoadingScreen.h"
#include "shell/RequestSender.h"
#include "net/MovementReport.h"
#include "protocol/roles/SpaceClient.h"
#include "space/SessionTimers.h"
#include "space/arena/ArenaSessionAccess.h"
#include "ui/CurrentScreenSession.h"
#include "ui/ScreenKind.h"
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
class TradeAnswers;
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
class GalaxyConnection;
class GalaxyLogin;
class WorldHost;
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
// session's fixed steps. It owns and installs, in the roles it played itself: the host
// the graphics layer, the loaders, the sound manager and the toolkit ask
// (`ClientHost`), the log-in front end with its login-server connection (`FrontEnd`),
// the character creation (`CharacterCreation`) and the player's log-in to a galaxy
// (`GalaxyLogin`); each reaches back only through
// hooks sized to its calls. The game connection with its clock and the server's modes
// (`GalaxyConnection`) and the game world with the in-space session it holds and its
// answers to the session and the space handlers (`WorldHost`) are objects it owns for its life and installs in their roles' slots.
//
// A "client.cfg" that can be neither read nor written is reported in an "Error" box
// and `ReadConfig` answers false, which ends the program. Missing pictures and files
// of the start-up are left out; the start-up goes on without them.
class KVClient final {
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
    ~KVClient();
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
    // Every space image is loaded: the loading screen starts to fade out.
    void OnLoadingFinished();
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
    bool IsNewPlayer() const { return newPlayer_; }
    // The chat's game-tips switch: on at start while the first run is less than a day
    // old, never stored. Toggling shows the chat bar's notice first, when there is one.
    bool AreGameTipsOn() const { return gameTips_; }
    void SetGameTips(bool on) { gameTips_ = on; }
    void ToggleGameTips();
    int64_t AccountAge() const { return accountAge_; }
    uint32_t MachineId() const { return machineId_; }
    ClientOptions* Options() const { return options_.get(); }
    Brisk::DrawList* RootDrawList() const { return rootDrawList_.get(); }
    FixedStepDrain& StepDrain() { return stepDrain_; }
    const std::array<float, 256>& CosTable() const { return cosTable_; }
    const std::array<float, 256>& SinTable() const { return sinTable_; }

    // ---- Connections, the log-in and the game world (KVClientConnections.cpp,
    // KVClientLogin.cpp, KVClientWorld.cpp; the objects themselves are shell/session/) ----
    const SessionTimers& Timers() const { return sessionTimers_; }

    // The game connection with its clock, the modes the server sets and the asset queue.
    GalaxyConnection& Connection() const { return *connection_; }
    // The game world: the in-space session it holds, the entry and the places, and
    // what the session and the space handlers ask about the world.
    WorldHost& World() const { return *world_; }
    // The player's log-in to the galaxy: credentials, chosen galaxy, the log-in
    // reply's values, the ways back to the front end.
    GalaxyLogin& Login() const { return *login_; }

private:
    void InstallConnectionServices();
    // What the log-in reaches of the client (KVClientLogin.cpp).
    GalaxyLogin::Hooks LoginHooks();
    void RemoveConnectionServices();
    void StepConnections(double seconds);
    // What the world's entry, places and resets reach of the client (KVClientWorld.cpp).
    WorldHost::Hooks WorldHooks();

    AccountInfo account_;
    // The chat line the screens are handed.
    ClientChatLine chatLine_;
    // The log-in; made before the game connection, which reads its name and password.
    std::unique_ptr<GalaxyLogin> login_;
    // The game connection, its clock, modes and asset queue; made first and gone last,
    // since the screens, the HUD and the session hold its request channel.
    std::unique_ptr<GalaxyConnection> connection_;
    std::unique_ptr<WorldHost> world_;
    // The HUD's, the galaxy map's and the tutorial's view of the session held now and
    // their commands to it; between sessions it answers "no session".
    ArenaSessionAccess sessionAccess_{[this] { return world_->Arena(); }};
    // The screens' keyboard (the focus, the keys held) and their screen session, each
    // answered by what the client holds at the call (the input router, the HUD).
    ClientKeyboard keyboard_{[this] { return input_; }};
    CurrentScreenSession screenSession_;
    // ---- end of connections, modes and world ----

public:
    // ---- The splash window and the front-end windows' placing (KVClientFrontEnd.cpp) ----
    // Depth in the root draw list: the splash picture under everything.
    static constexpr int32_t kSplashWndZ = 200;

    SplashWnd* GetSplashWnd() const { return splashWnd_; }
    // The splash picture over the whole screen, replacing an earlier one.
    void OpenSplashWnd();
    void CloseSplashWnd();

private:
    // Puts a new front-end window into the root draw list at `z` and attaches it;
    // null (the window dropped) while there is no root draw list yet.
    template <typename Window> Window* AddFrontEndWnd(std::unique_ptr<Window> wnd, int32_t z, const char* name);
    // Forgets the windows the root draw list is about to destroy.
    void ForgetFrontEndWindows();
    // What the character creation and the front end reach of the client.
    CharacterCreation::Hooks CharacterCreationHooks();
    FrontEnd::Hooks FrontEndHooks();

    // A key or click now only skips the intro.
    bool IntroTakesInput() const;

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
    std::unique_ptr<PlanetTables> planetTables_;
    std::unique_ptr<SpaceSpriteSet> spaceSprites_;
    SessionTimers sessionTimers_;
    // A ship record came since the galaxy's log-in.
    bool shipRecordSeen_ = false;
    bool pointerInWindow_ = false;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    std::array<float, 256> cosTable_{};
    std::array<float, 256> sinTable_{};

    bool messagesLoaded_ = false;
    bool logging_ = false;
    bool fullScreen_ = true;
    bool offscreenSurfaces_ = true;
    bool introOn_ = true;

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
    SoundManager* Sound() const { return sound_; }
    // A system line in the chat bar (nothing without one).
    void AddChatLine(const std::string& text);
    // A chat line on channel 0 to the game server; false when it could not be sent.
    bool SendChatCommand(const std::string& text);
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
    // The trade messages' and station chat's answers to the open trade screen and
    // merchant docks, or to the session's docked screens, for the client's life.
    std::unique_ptr<TradeAnswers> tradeAnswers_;
    std::unique_ptr<ChatLineStore> chatLines_;
    std::unique_ptr<ChatTabsSnapshot> savedChatTabs_;
    std::unique_ptr<GameHud> hud_;
    std::unique_ptr<HudChatEntry> chatEntry_;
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

    // ---- The front end's parts, each installed in the client's place (shell/frontend/) ----
public:
    ::CharacterCreation& Creation() const { return *characterCreation_; }
    ::FrontEnd& Front() const { return *frontEnd_; }
    // What the engine's layers ask of the program (graphics, loaders, sound, toolkit).
    ClientHost& Host() const { return *host_; }

private:
    std::unique_ptr<::CharacterCreation> characterCreation_;
    std::unique_ptr<::FrontEnd> frontEnd_;
    std::unique_ptr<ClientHost> host_;
    // ---- end of the front end's parts ----
};
