#pragma once

#include "client/frontend/ChosenGalaxy.h"
#include "game/records/AccountInfo.h"
#include "shell/services/ClientChatLine.h"
#include "shell/input/ClientKeyboard.h"
#include "shell/session/ConnectPacer.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/frontend/FrontEnd.h"
#include "shell/session/GalaxyLogin.h"
#include "shell/session/WorldHost.h"
#include "shell/host/ClientHost.h"
#include "shell/host/ScreenEffects.h"
#include "shell/host/WindowInput.h"
#include "shell/session/FixedStepDrain.h"
#include "shell/services/RequestSender.h"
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
struct NewsWndSetup;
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
class GalaxyEditSwitch;
class ClientGuide;
class WorldHost;
class MessageCatalog;
class PlanetTables;
class RichTextSprite;
class Socket;
class ServerListWnd;
class SoundManager;
class SpaceSpriteSet;
class SplashWnd;
class ClientStartup;
class DisplayMode;

// The client program's one application object: it owns the options record, the
// message catalogue, the root draw list and the game connections, opens the front
// end's first window once the start-up allows it and runs each frame's update with its
// accumulators and the in-space session's fixed steps. It owns and installs, in the
// roles it played itself: the host the graphics layer, the loaders, the sound manager
// and the toolkit ask (`ClientHost`), the log-in front end with its login-server connection (`FrontEnd`),
// the character creation (`CharacterCreation`) and the player's log-in to a galaxy
// (`GalaxyLogin`); each reaches back only through
// hooks sized to its calls. The game connection with its clock and the server's modes
// (`GalaxyConnection`) and the game world with the in-space session it holds and its
// answers to the session and the space handlers (`WorldHost`) are objects it owns for its life and installs in their roles' slots.
// It owns, each reaching back only through hooks, the start-up with "client.cfg",
// the loading, the intro and the account's first-run facts (`ClientStartup`), what
// paints over its frames (`ScreenEffects`: the frame-rate text, the fades, the splash
// window) and the window's mode with its cursor pictures (`DisplayMode`).
// The main window's input with the input router it goes to (`WindowInput`), the
// moderator's galaxy-edit switch (`GalaxyEditSwitch`) and the guide with its desks
// (`ClientGuide`) are its own too, reaching back only through hooks.
//
// False from `MessagesLoaded` (no "Data/messages.def") ends the start-up, as does a
// "client.cfg" the start-up can neither read nor write.
class KVClient final {
public:
    static constexpr const char* kMessagesName = "Data/messages.def";
    static constexpr double kLongestFrame = 1.0;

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
    // A screen now covers the game world, or the last one closed (the router's
    // screen-open flag changed): the HUD saves and opens its side bars or puts them
    // back, and an opening ends the session's go-to mode. Outside the world nothing.
    void OnScreenOpenChanged(bool open);

    // Second stage, once the display device runs: the root draw list, the connection
    // objects, "FirstTimeRan.dat", the machine identifier.
    void Init();

    // Opens the log-in or new-account window (not when `onlyWhenNoneOpen` and one is).
    void ShowFrontEnd(bool allowNewAccount, bool onlyWhenNoneOpen);

    // One frame: the update with the elapsed seconds, then the drawing.
    void Update(double seconds);
    void Draw();
    // Shows the frame just drawn: only the area the root draw list repainted when the
    // list drew the whole frame or the world's frame was drawn over its changed areas
    // (nothing at all when nothing changed), else the whole back buffer. Answers the
    // device's result.
    int32_t PresentFrame();
    // Whether the last `Draw` painted outside the root draw list (the intro, the
    // loading screen, a fade, the game world), so its frame is presented whole.
    bool LastFrameDrawnWhole() const { return frameDrawnWhole_; }
    // Whether the last `Draw` in the game world left its frame out: nothing that shows
    // changed since the frame before, so nothing was drawn and nothing is presented.
    bool LastFrameLeftOut() const { return frameLeftOut_; }
    // Whether the game world showed the same in the last `Draw` as in the frame before:
    // the frame was left out, or only the heads-up windows or the screens changed (a
    // caret's blink). Nothing in the world moves then, so the loop rests until the next
    // frame or an input rather than sampling the controls between frames.
    bool LastFrameWorldUnchanged() const { return frameLeftOut_ || worldUnchanged_; }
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



    // The work deferred to the end of a frame: the deferred return and leave of the
    // world, then a requested screen fade starts (and the world's drawing holds).
    void AfterDraw();

    // False when "Data/messages.def" could not be read; the start-up then ends.
    bool MessagesLoaded() const { return messagesLoaded_; }
    const MessageCatalog& Messages() const { return *messages_; }
    bool IsFrontEndShown() const { return frontEndShown_; }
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

    // The main window's input with the attached input router and the galaxy-edit
    // switch; made first and gone last, since what goes before them asks for them.
    std::unique_ptr<WindowInput> windowInput_;
    std::unique_ptr<GalaxyEditSwitch> galaxyEdit_;
    InputRouter* AttachedRouter() const { return windowInput_->Router(); }
    // What the window's input reaches of the client (KVClient.cpp).
    WindowInput::Hooks WindowInputHooks();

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
    ClientKeyboard keyboard_{[this] { return AttachedRouter(); }};
    CurrentScreenSession screenSession_;
    // ---- end of connections, modes and world ----

    // Puts a new front-end window into the root draw list at `z` and attaches it;
    // null (the window dropped) while there is no root draw list yet.
    template <typename Window> Window* AddFrontEndWnd(std::unique_ptr<Window> wnd, int32_t z, const char* name);
    // Forgets the windows the root draw list is about to destroy.
    void ForgetFrontEndWindows();
    // What the character creation and the front end reach of the client.
    CharacterCreation::Hooks CharacterCreationHooks();
    FrontEnd::Hooks FrontEndHooks();
    // ---- end of front-end windows ----

private:
    void LogLine(const std::string& line) const;

    SoundManager* sound_;
    Brisk::SpriteRegistry* sprites_;
    Hooks hooks_;
    std::unique_ptr<ClientOptions> options_;
    // The open re-creation screen, which clears this as it goes.
    WndRef<RecreateCharWnd> recreateWnd_;
    std::unique_ptr<MessageCatalog> messages_;
    std::unique_ptr<Brisk::DrawList> rootDrawList_;
    std::unique_ptr<PlanetTables> planetTables_;
    std::unique_ptr<SpaceSpriteSet> spaceSprites_;
    SessionTimers sessionTimers_;
    // A ship record came since the galaxy's log-in.
    bool shipRecordSeen_ = false;
    std::array<float, 256> cosTable_{};
    std::array<float, 256> sinTable_{};

    bool messagesLoaded_ = false;

    int64_t startWallTime_ = 0;
    int64_t startTickMs_ = 0;
    // The news' notice of a ship lost while away: set by the first ship record after a
    // log-in that is an escape pod, taken by the first news screen's close, cleared at
    // each accepted log-in.
    bool unreadNews_ = false;

    bool frontEndShown_ = false;
    bool frameDrawnWhole_ = true;
    // A world frame is left out when its key (the world, the objects in view, the
    // radar, the frame-rate text) is the last drawn frame's, no window marked an area
    // and the back buffer is as that frame left it.
    bool LeaveOutWorldFrame();
    bool restingFrames_ = true;
    bool frameLeftOut_ = false;
    bool worldUnchanged_ = false;
    // Set by LeaveOutWorldFrame: the key unchanged and the back buffer as the last
    // frame left it, with only marked areas to show. A frame drawn whole then differs
    // from the last one only there, so only they are presented.
    bool onlyMarksShown_ = false;
    // The same, docked: the frame repaints those areas alone too.
    bool onlyMarksChanged_ = false;
    // What the present of a frame drawn whole shows, when not the whole picture: the
    // marked areas taken before the frame drew (empty: the whole picture).
    std::vector<Brisk::Rect> presentedMarks_;
    // Set by LeaveOutWorldFrame: the heads-up windows and the screens show what the
    // last frame drew (their key below unchanged, nothing marked), so the view may draw
    // the frame over its changed areas; the screens and the heads-up display are then
    // drawn over those areas alone and only they are presented.
    bool overAreasPermitted_ = false;
    bool hudKeyValid_ = false;
    uint64_t hudKey_ = 0;
    bool worldKeyValid_ = false;
    uint64_t worldKey_ = 0;
    uint64_t backSerial_ = 0;
    uint64_t backVersion_ = 0;

    FixedStepDrain stepDrain_;
    static constexpr int kDatagramsPerFrame = 10;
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

    // ---- The guide: the tutorial, the encyclopedia, the mission and news desks
    // (shell/session/ClientGuide; the news screen's setup in KVClientGuide.cpp) ----
private:
    std::unique_ptr<ClientGuide> guide_;
    // The news screen's galaxy name, export choice and the client's notice text.
    NewsWndSetup NewsSetup() const;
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

    // ---- The start-up, the screen effects and the display mode (shell/startup/, shell/host/) ----
public:
    // "client.cfg", the loading, the intro and what the start-up learns of the player.
    ClientStartup& Startup() const { return *startup_; }
    // The frame-rate text, the fades with their hold and the splash window.
    ScreenEffects& Effects() const { return *effects_; }
    // Full screen or windowed, and the cursor pictures.
    DisplayMode& Display() const { return *display_; }

private:
    // What the screen effects reach of the client (KVClientFrontEnd.cpp).
    ScreenEffects::Hooks ScreenEffectsHooks();
    std::unique_ptr<ScreenEffects> effects_;
    std::unique_ptr<DisplayMode> display_;
    std::unique_ptr<ClientStartup> startup_;
    // ---- end of the start-up, the screen effects and the display mode ----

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

    // ---- The main window's input, the galaxy-edit switch and the guide
    // (shell/host/WindowInput, shell/session/GalaxyEditSwitch, shell/session/ClientGuide) ----
public:
    // The window's keys, clicks, pointer, activation and close button, and the input
    // router they go to: the composition root attaches it and detaches it (null).
    WindowInput& Input() const { return *windowInput_; }
    // The moderator's galaxy-edit switch (the galaxy map's "Edit").
    GalaxyEditSwitch& GalaxyEdit() const { return *galaxyEdit_; }
    // The tutorial, the encyclopedia's pages and the guide's desks with the session.
    ClientGuide& Guide() const { return *guide_; }
    // ---- end of the main window's input, the galaxy-edit switch and the guide ----
};
