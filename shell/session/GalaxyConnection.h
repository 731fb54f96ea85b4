#pragma once

#include "net/GameClient.h"
#include "net/NetManager.h"
#include "net/SessionKeys.h"
#include "protocol/roles/AccountClient.h"
#include "protocol/roles/AssetClient.h"
#include "protocol/roles/ClientModes.h"
#include "shell/session/ConnectPacer.h"
#include "shell/services/RequestSender.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AssetDownload;
class AssetDownloadQueue;
class ClientOptions;
class ClientServerTCPSocket;
class ClientServerUDPSocket;
class GameConnectionChannel;

// The client's connection to the galaxy it chose: the game connection with its
// request channel and its asset download, the datagram socket beside it, the server
// clock the pings measure, the switches and
// account values the session messages set, and the queue of missing data files
// asked of the server. It is the socket layer's `NetManager` and `GameClient` and
// the handlers' `AccountClient`, `ClientModes` and `AssetClient`; the client object
// owns it for its whole life and installs it where it installed itself. The account's
// name and password stay with the client's front end, which types them in: this object
// reads them (for the game log-in and the staff test) through references to the
// client's own strings.
//
// What it must show goes back to the client through the `Hooks` (plain calls into the
// client's front end, its error box and its session, each sized to the one call): a
// connect that fails or times out is told to the front end and the connection object
// is made again; a connection that drops is destroyed (a handler's drop during its own
// receive pass keeps the object until the pass returns). A missing hook skips what
// it would have shown.
class GalaxyConnection final : public NetManager,
                               public GameClient,
                               public AccountClient,
                               public ClientModes,
                               public AssetClient {
public:
    static constexpr int32_t kDefaultGalaxyPort = 7797;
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

    // The client's calls this object makes.
    struct Hooks {
        // A connect to `port` failed for good or timed out: the front end says so.
        std::function<void(int32_t port)> connectFailed;
        // The galaxy list's Enter button is released (true) or held (false).
        std::function<void(bool released)> enterReleased;
        // The game connection was lost: the galaxy list, when it was connecting, shows it.
        std::function<void()> connectionLost;
        // The error box of the graphics layer.
        std::function<void(const std::string& title, const std::string& text)> errorBox;
        // The in-space session, or null outside the game world.
        std::function<InSpaceSession*()> inSpaceSession;
        // Seconds since the client first ran (-1 unknown).
        std::function<int64_t()> secondsSinceFirstRun;
    };
    // What the session messages set, for the screens and the session that read them.
    struct SessionModes {
        int32_t accountA = 0;
        int32_t accountB = 0;
        // The planet-surface overlay marks the open cells within reach of the
        // entrance, not the surface's marked cells; until the session state resets.
        bool surfaceOverlayByRange = false;
        bool monthlyRankings = false;
        bool viewModeFlag = false;
        int viewMode = 0;
        bool staffMode = false;
        bool secondModeOption = false;
        bool galaxyFlag = false;
        bool galaxyOption = false;
    };

    // `options` keeps the server's e-mail alert switch; it and the account's name and
    // password outlive this object.
    GalaxyConnection(ClientOptions& options, const std::string& userName, const std::string& password, Hooks hooks);
    ~GalaxyConnection() override;
    GalaxyConnection(const GalaxyConnection&) = delete;
    GalaxyConnection& operator=(const GalaxyConnection&) = delete;

    // --- The game connection (GalaxyConnection.cpp).
    // Starts the game connection to a galaxy (60 s to connect).
    void SetGalaxyAddress(const std::string& host, int32_t port);
    // The port of the galaxy last chosen (7797 before any).
    int32_t GetGalaxyPort() const { return galaxyPort_; }
    const std::string& GalaxyHost() const { return galaxyHost_; }
    bool IsGalaxyConnectPending() const { return gameConnect_.IsRunning(); }
    const ConnectPacer& GameConnectPacer() const { return gameConnect_; }
    // Each frame: the connect attempt, then the data waiting on the connection.
    void Step(double seconds);
    void EndGameConnectAttempt();
    void StopGameConnect() { gameConnect_.Stop(); }
    void RecreateGameSocket();
    void DeleteGameSocket();
    ClientServerTCPSocket* GameConnection() const { return gameConnection_.get(); }
    bool IsGameConnected() const;
    // The request channel to hand the screens and the HUD: it outlives every connection
    // and sends through the current one.
    RequestChannel& Requests() { return requestSender_; }
    // The frame's receive time (kReceiveBudgetMs); a test that must not depend on the
    // machine's speed gives it room to take everything waiting.
    void SetReceiveBudgetMs(int64_t ms) { receiveBudgetMs_ = ms; }
    // Set while a galaxy connect waits for its first placement.
    bool IsEnterPending() const { return enterPending_; }
    void ClearEnterPending() { enterPending_ = false; }

    // --- The datagram socket beside it.
    // A fresh, closed socket (the last one goes).
    void MakeDatagramSocket();
    void CloseDatagramSocket();
    // Opens the socket to the galaxy's port + 1 and says hello; false when it could not.
    bool OpenDatagramSocket(uint16_t localPort, uint32_t playerId);
    ClientServerUDPSocket* Datagrams() const { return datagrams_.get(); }
    bool HasDatagrams() const;

    // --- The server clock (GalaxyConnectionClock.cpp).
    // Seconds since the server stamped a message, corrected by the clock offset,
    // 0..2.5; 0 for stamp 0.
    double GetServerTimeLag(uint32_t stamp) const;
    int64_t GetServerClockOffset() const { return serverClockOffset_; }
    void SetServerClockOffset(int64_t offset) { serverClockOffset_ = offset; }
    int32_t MinRoundTripMs() const { return minRoundTripMs_; }
    // A new galaxy measures its round trips afresh.
    void ResetRoundTrips() { minRoundTripMs_ = 1000; }

    // --- GameClient.
    SessionKeys& GetSessionKeys() override { return sessionKeys_; }
    // The session answers once it exists; until then the player is never in space as
    // the socket layer sees it.
    InSpaceSession* GetInSpaceSession() override;
    void ShowConnectionFailed() override;
    void DropGameConnection() override;
    void AddPingSample(double seconds, uint32_t serverStamp) override;

    // --- AccountClient (GalaxyConnectionModes.cpp).
    void SetAccountValues(int32_t a, int32_t b, bool surfaceOverlayByRange) override;
    int64_t AccountAgeSeconds() const override { return accountAgeValue_; }
    void SetMonthlyRankings(bool on) override;
    int64_t SecondsSinceFirstRun() const override;
    void SetViewModeFlag() override;
    void SetViewMode(int mode) override;
    // The account's age from its creation time, taken as the world is entered.
    void SetAccountAge(int64_t seconds) { accountAgeValue_ = seconds; }
    // The account is younger than 21 days.
    bool IsNewAccount() const { return accountAgeValue_ < kNewAccountAge; }

    // --- ClientModes.
    void SetServerOption(bool on) override;
    bool IsStaffAccount() const override;
    void SetStaffMode(bool on) override;
    void SetSecondModeOption(bool on) override;
    void SetGalaxyFlags(bool flag, bool option) override;
    void UseTcpMovement() override;
    bool IsTcpMovement() const { return !udpMovement_; }
    const SessionModes& Modes() const { return modes_; }
    // Going back to the front end forgets the galaxy's overlay choice.
    void ClearSurfaceOverlayByRange() { modes_.surfaceOverlayByRange = false; }

    // --- AssetClient and the queue of missing files (GalaxyConnectionAssets.cpp).
    void OnAssetDownloaded(const std::string& name) override;
    void ShowErrorBox(const std::string& title, const std::string& text) override;
    AssetDownloadQueue& AssetQueue() const { return *assetQueue_; }
    // Queues a missing data file for the server to send.
    void QueueAssetDownload(const std::string& name, int32_t value);
    // Each frame: the queue's first file asked for, at most every five seconds, and
    // every 90 s a few sound files' names checked for one that is missing.
    void StepAssetDownloads();
    // The clock the asset queue paces its requests by; a test may hold it.
    void SetAssetClock(std::function<int64_t()> clock) { assetClock_ = std::move(clock); }
    // From an accepted log-in on, missing files are asked for.
    void StartAssetDownloads() { assetDownloadsOn_ = true; }

private:
    void StepGameConnect(double seconds);
    void DestroyGameConnection();

    ClientOptions& options_;
    Hooks hooks_;
    const std::string& userName_;
    const std::string& password_;
    SessionKeys sessionKeys_;
    RequestSender requestSender_;
    std::unique_ptr<ClientServerTCPSocket> gameConnection_;
    std::unique_ptr<ClientServerUDPSocket> datagrams_;
    std::unique_ptr<GameConnectionChannel> channel_;
    // The asset file the game connection is receiving, one per connection.
    std::unique_ptr<AssetDownload> assetDownload_;
    // A connection replaced by a message handler (a refused log-in going back to the
    // log-in window) lives on until its receive pass has returned.
    std::unique_ptr<ClientServerTCPSocket> retiredConnection_;
    bool receiving_ = false;
    int64_t receiveBudgetMs_ = kReceiveBudgetMs;
    std::string galaxyHost_;
    int32_t galaxyPort_ = kDefaultGalaxyPort;
    ConnectPacer gameConnect_{1e-20};
    bool enterPending_ = false;
    int64_t accountAgeValue_ = 0;
    SessionModes modes_;
    bool udpMovement_ = true;
    int32_t minRoundTripMs_ = 1000;
    int64_t serverClockOffset_ = 0;
    std::array<float, kRoundTripRing> roundTrips_{};
    int roundTripPosition_ = 0;
    uint32_t pingCalls_ = 0;
    std::unique_ptr<AssetDownloadQueue> assetQueue_;
    std::function<int64_t()> assetClock_;
    bool assetDownloadsOn_ = false;
    int64_t lastAssetCheckMs_ = 0;
};
