#pragma once

#include "protocol/roles/SpaceClient.h"
#include "protocol/roles/SpaceCombat.h"
#include "protocol/roles/WatchClient.h"
#include "space/ArenaClient.h"
#include "space/ObserverView.h"
#include "space/RelationRules.h"
#include "space/arena/ArenaView.h"
#include "net/MovementReport.h"
#include "shell/input/KeyboardClaims.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Brisk {
class DrawList;
}
class ClientGameServices;
class ClientStarSystem;
class DockedScreens;
class FrameStats;
class GalaxyConnection;
class GalaxyLogin;
class GameHud;
class InputRouter;
class ScreenHost;
class ServerListWnd;
class TerrainTileCache;
class TutorialManager;
struct ChatTravelSetup;
struct ControlSnapshot;

// The world the player is in: it makes the in-space session when the player enters
// the game world and owns it until they leave, places the player where the server
// says (open space, port, star dock, surface, Earth, colony) and remembers the last
// places, samples the controls for the session and sends what the session wrote,
// resets the player's, the session's and the game's state on the way back to the
// front end, and answers what the session and the space handlers ask: whom the player
// watches and whether they only watch, the frame rates the session scales its work by,
// the flags the objects' hostility rules read, the ship status that came before the
// session. It is the session's `ArenaClient`, `ObserverView` and `RelationRules` and
// the handlers' `WatchClient` and `SpaceClient`; the client object owns it for its
// whole life and installs it where it installed itself.
//
// It reads the connection (clock, datagrams, staff account), the game services (the
// state timer, the player's records), the screen host (the who-is-online list) and the
// log-in (player id, log-in time, the galaxy's kind) it is given, and reaches what
// stays on the client through the `Hooks`, plain calls each sized to one question or
// step: the galaxy editor's switch, the client's foreground and newcomer answers, the
// session's collaborators, the world's screens, HUD, guide and docked screens made and
// dropped with it, the input router, the root draw list. Without a session the
// questions about it answer no (no surface, no ball) and a placement enters the world
// first; a missing hook answers false, 0 or null and its step is skipped.
class WorldHost final : public ArenaClient,
                        public ObserverView,
                        public RelationRules,
                        public WatchClient,
                        public SpaceClient {
public:
    static constexpr float kLowFrameRate = 16.0f;
    static constexpr float kHighFrameRate = 50.0f;

    struct Hooks {
        std::function<bool()> galaxyEditing;
        std::function<bool()> appForeground;
        std::function<bool()> newPlayer;
        // Entering: the front end's windows close, then the session is made with the
        // client's collaborators, then the world's screens (captains, HUD, docked
        // screens, guide) are made beside it; a re-entry after the full-screen toggle
        // is taken once; the intro ends.
        std::function<void()> leaveFrontEnd;
        std::function<ArenaView::Collaborators()> sessionCollaborators;
        std::function<void()> buildWorldScreens;
        std::function<bool()> takeReentryAfterToggle;
        std::function<void()> endIntro;
        // Leaving: the guide and the docked screens go, then the HUD and the captains.
        std::function<void()> dropWorldScreens;
        std::function<void()> dropHud;
        // The input router and the root draw list, or null.
        std::function<InputRouter*()> input;
        std::function<Brisk::DrawList*()> rootDrawList;
        // The keyboard's owner for the controls, and the pointer's place into them.
        std::function<KeyboardClaims()> keyboardClaims;
        std::function<void(ControlSnapshot& input)> readPointer;
        // The placements' screens: the tutorial, the HUD and the docked screens while
        // they exist, the docked screen's coming or going, a placement's docked screen.
        std::function<TutorialManager*()> tutorial;
        std::function<GameHud*()> hud;
        std::function<DockedScreens*()> docked;
        std::function<void(bool up)> setDockedScreen;
        std::function<void(int kind, ClientStarSystem& system, uint32_t place)> openDockedScreen;
        std::function<void()> closeDockedScreens;
        // The open galaxy list, or null; the client's own per-session state reset.
        std::function<ServerListWnd*()> galaxyList;
        std::function<void()> resetClientSession;
    };

    // `connection`, `services`, `screens` and `login` outlive this object.
    WorldHost(GalaxyConnection& connection, ClientGameServices& services, ScreenHost& screens, GalaxyLogin& login, Hooks hooks);
    ~WorldHost();
    WorldHost(const WorldHost&) = delete;
    WorldHost& operator=(const WorldHost&) = delete;

    // --- ArenaClient.
    // Either the minute's average or the last second's rate below 16.
    bool IsFrameRateLow() const override
    {
        return averageFrameRate_ < kLowFrameRate || lastSecondRate_ < kLowFrameRate;
    }
    // The galaxy editor's switch counts as well as the spectator's.
    bool IsEditorOrObserver() const override;
    void ForgetSpectated(int32_t objectId) override;
    void ClearSpectated() override;
    int32_t SpectatedObjectId() const override { return spectatedId_; }
    bool IsAppForeground() const override;
    double SecondsSinceGalaxyLogin() const override;
    void SendTimeSync() override;
    bool ServerFiresTurrets() const override;
    int64_t ServerClockOffset() const override;
    void SetServerClockOffset(int64_t offset) override;
    bool IsNewPlayer() const override;
    float AveragedFrameRate() const override { return averageFrameRate_; }
    bool IsFrameRateHigh() const override
    {
        return averageFrameRate_ > kHighFrameRate && lastSecondRate_ > kHighFrameRate;
    }
    bool IsStaffAccount() const override;
    void SetStateTimer(int32_t value) override;
    bool IsStateTimerActive() const override;
    int64_t MsSinceGameMessage() const override;
    int64_t MsSinceDatagram() const override;
    // The main loop's rates after each frame: the last second's, and the average over
    // the last minute (or the seconds measured so far) once a whole second is measured.
    void NoteFrameStats(const FrameStats& stats);
    // 60 again for each galaxy.
    void ResetFrameRates() { averageFrameRate_ = 60.0f; }

    // --- ObserverView.
    bool IsObserverMode() const override { return spectator_; }
    bool ShowsSpectatorView() const override { return spectatedId_ > 0; }

    // --- RelationRules: the flags the space objects' hostility rules read.
    bool IsObserver() const override { return spectator_; }
    // True without the galaxy's settings, else the settings' finite-protection test.
    bool HasUNProtection() const override;
    // A surface is shown and no docked screen hides it.
    bool IsOnPlanetSurface() const override;
    bool HasCorporationAccess() const override { return corporationAccess_; }
    // The character status update's flag that opens the corporation's objects.
    void SetCorporationAccess(bool on) { corporationAccess_ = on; }

    // --- WatchClient.
    uint32_t SoccerBallId() const override;
    void SetSpectated(uint32_t objectId, uint32_t value) override;
    void SetSpectator(bool on) override;

    // --- SpaceClient.
    float ServerTimeLag(uint32_t stamp) const override;
    void ChangeLocation(const LocationChange& change) override;
    void NoteShipStatus() override;
    int64_t MsSinceShipStatus() const;
    void KeepShipStatus(const ShipStatus& status) override { keptShipStatus_ = status; }
    bool HasKeptShipStatus() const { return keptShipStatus_.has_value(); }
    // The status kept for the next session, handed over once (empty when none came).
    std::optional<ShipStatus> TakeKeptShipStatus();
    // A status kept from an earlier log-in is not the next ship's.
    void ForgetKeptShipStatus() { keptShipStatus_.reset(); }

    // --- The game world's entry, its places and the way out.
    // Makes the in-space session (with its camera) unless one exists; this object
    // owns it until `LeaveWorld` destroys it.
    void EnterWorld();
    void LeaveWorld();
    // The session while the player is in the game world; null otherwise.
    ArenaView* Arena() const { return arena_.get(); }
    bool IsInWorld() const { return arena_ != nullptr; }
    // The client's end: the session and the surface tiles go (the client has dropped
    // the world's screens itself).
    void DropSession();
    // Once per main-loop pass: the held key actions, the keyboard's owner and the
    // pointer go to the session, and the control records it wrote are sent.
    void SampleArenaControls();
    // Sends the control records the session wrote (over the datagrams when they are
    // open and movement is not over TCP) and empties the outbox.
    void SendControlOutbox();
    void OnLocationChanged(const LocationChange& change);
    int64_t MsSinceLocationChange() const;
    // The last colony, planet and hostile place, for the travel commands.
    void MarkTravelPlaces(ChatTravelSetup& travel) const;
    // What the client's frame end runs first: the deferred leave of the world and the
    // log-out's return to the front end; whether either waits.
    void RunDeferredActions();
    bool HasDeferredActions() const;
    // On the way back to the front end: what the session shows closes and the world
    // is left at the frame's end (nothing outside the world).
    void DeferLeave();
    // Drops the game connection and shows the galaxy list again.
    void ResetPlayerState();
    void ResetSessionState();
    void ResetGameGlobals();

private:
    // The location bar's text for open space: the name and the galaxy coordinates.
    void ShowSystemLocation(const ClientStarSystem& system);
    // Closes what the session shows over or in place of the view on the way back to
    // the front end: the open full-size screen, the docked screens and the chat bar.
    void CloseSessionScreens();
    // Closes an open holdings screen and drops the colony details it was waiting for:
    // both belong to the world being left.
    void DismissHoldings();
    // An open galaxy map shows the system the player was placed in at its middle.
    void CentreOpenGalaxyMap(const ClientStarSystem& system);
    void RememberLastLocation();
    void PlaceInOpenSpace(const LocationChange& change, ClientStarSystem& system);
    void PlaceOnSurface(const LocationChange& change, ClientStarSystem& system);
    void PlaceInColony(const LocationChange& change, ClientStarSystem& system);
    InputRouter* Input() const { return hooks_.input ? hooks_.input() : nullptr; }
    Brisk::DrawList* RootDrawList() const { return hooks_.rootDrawList ? hooks_.rootDrawList() : nullptr; }

    GalaxyConnection& connection_;
    ClientGameServices& services_;
    ScreenHost& screens_;
    GalaxyLogin& login_;
    Hooks hooks_;
    // The surface tiles outlive the sessions (made with the first).
    std::unique_ptr<TerrainTileCache> terrainTiles_;
    // The control records the session writes, sent after each sampling.
    std::vector<MovementReport> controlOutbox_;
    uint32_t movementSequence_ = 0;
    std::unique_ptr<ArenaView> arena_;
    bool deferredLeave_ = false;
    int currentLocation_ = -1;
    int lastColonyLocation_ = -1;
    int lastHostileLocation_ = -1;
    // The last planet the player was at ("/land" without a colony to go back to).
    int lastPlanetLocation_ = -1;
    int64_t lastLocationChangeMs_ = 0;
    bool spectator_ = false;
    int32_t spectatedId_ = 0;
    bool corporationAccess_ = false;
    float lastSecondRate_ = 60.0f;
    float averageFrameRate_ = 60.0f;
    int64_t lastShipStatusMs_ = 0;
    // The ship status that came while there was no session, for the next one made.
    std::optional<ShipStatus> keptShipStatus_;
};
