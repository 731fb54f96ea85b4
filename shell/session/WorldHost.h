#pragma once

#include "protocol/roles/SpaceClient.h"
#include "protocol/roles/SpaceCombat.h"
#include "protocol/roles/WatchClient.h"
#include "space/ArenaClient.h"
#include "space/ObserverView.h"
#include "space/RelationRules.h"

#include <cstdint>
#include <functional>
#include <optional>

class ArenaView;
class ClientGameServices;
class FrameStats;
class GalaxyConnection;
class ScreenHost;

// What the in-space session and the space handlers ask of the client about the world
// the player is in: whom the player watches and whether they only watch, the frame
// rates the session scales its work by, the flags the objects' hostility rules read,
// the ship status that came before the session, the placement handed on. It is the
// session's `ArenaClient`, `ObserverView` and `RelationRules` and the handlers'
// `WatchClient` and `SpaceClient`; the client object owns it for its whole life and
// installs it where it installed itself.
//
// It reads the connection (clock, datagrams, staff account), the game services (the
// state timer) and the screen host (the who-is-online list) it is given, and reaches
// what stays on the client through the `Hooks`, plain calls each sized to one
// question: the session the client holds, the galaxy editor's switch, the client's
// foreground, newcomer, log-in time and soccer answers, and the placement flow the
// client runs. Without a session the questions about it answer no (no surface, no
// ball); a missing hook answers false or 0 and a placement without one is dropped.
class WorldHost final : public ArenaClient,
                        public ObserverView,
                        public RelationRules,
                        public WatchClient,
                        public SpaceClient {
public:
    static constexpr float kLowFrameRate = 16.0f;
    static constexpr float kHighFrameRate = 50.0f;

    struct Hooks {
        // The in-space session the client holds, or null outside the game world.
        std::function<ArenaView*()> session;
        std::function<bool()> galaxyEditing;
        std::function<bool()> appForeground;
        std::function<bool()> newPlayer;
        // The Unix time of the galaxy's log-in.
        std::function<int64_t()> loginTime;
        std::function<bool()> soccerGame;
        // A placement from the server: the client enters or moves the world.
        std::function<void(const LocationChange& change)> changeLocation;
    };

    // `connection`, `services` and `screens` outlive this object.
    WorldHost(GalaxyConnection& connection, ClientGameServices& services, ScreenHost& screens, Hooks hooks);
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

private:
    GalaxyConnection& connection_;
    ClientGameServices& services_;
    ScreenHost& screens_;
    Hooks hooks_;
    bool spectator_ = false;
    int32_t spectatedId_ = 0;
    bool corporationAccess_ = false;
    float lastSecondRate_ = 60.0f;
    float averageFrameRate_ = 60.0f;
    int64_t lastShipStatusMs_ = 0;
    // The ship status that came while there was no session, for the next one made.
    std::optional<ShipStatus> keptShipStatus_;
};
