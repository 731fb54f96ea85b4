/*
 * Lets a test run protocol code against objects that turn calls into lines of text, so an effect
 * can be checked as a list of strings. Building a recorder puts it into the service slots of the
 * roles it plays, and the code under test reaches it there. Queries answer from public fields,
 * which a test sets before the call. The channel and the game client work together: the channel
 * asks the installed GameClient for its session keys to recover a packet's type. Recorders hold
 * the log by reference, so it must outlive them.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "net/BuildPacket.h"
#include "net/GameClient.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/roles/AccountClient.h"
#include "protocol/roles/AssetClient.h"
#include "protocol/roles/ClientModes.h"
#include "protocol/roles/LoginClient.h"
#include "protocol/roles/SessionState.h"
#include "protocol/roles/WatchClient.h"
#include "tests/protocol/RecordingRoles.h"

#include <cstdint>
#include <string>
#include <vector>

// Recording stand-ins for what the session handlers tell: the client object, the
// in-space session and the game connection's request channel. Each writes one line
// per call into the shared log.
namespace ProtocolTest {

// Spells a flag as a word, where std::to_string would turn a bool into 1 or 0 and blur it with the
// numbers beside it.
inline std::string Flag(bool on)
{
    return on ? "on" : "off";
}

// The client object as the session handlers see it: every role they call, each call
// written into the log.
class RecordingSessionClient : public LoginClient,
                               public AccountClient,
                               public ClientModes,
                               public WatchClient,
                               public AssetClient {
public:
    explicit RecordingSessionClient(Log& log) : log_(log) {}
    void ShowCharacterCreateText(const std::string& text) override { log_.push_back("create text " + text); }
    void AcceptLogin(const LoginReply& reply) override
    {
        // The line follows this order of fields, not the struct's: galaxy Sol, version 3, player
        // 7, port 5000 and the option set give "accept Sol 3 7 5000 on".
        log_.push_back("accept " + reply.galaxyName + " " + std::to_string(reply.serverVersion) + " "
                       + std::to_string(reply.playerId) + " " + std::to_string(reply.udpPort) + " " + Flag(reply.option));
    }
    void OpenDatagramSocket(uint16_t localPort, uint32_t playerId) override
    {
        log_.push_back("udp " + std::to_string(localPort) + " hello " + std::to_string(playerId));
    }
    void RecordLogin(uint32_t galaxyValue) override { log_.push_back("logged in " + std::to_string(galaxyValue)); }
    bool ShowGalaxyListNotice(const std::string& text) override
    {
        // With galaxyList false the call leaves no line and answers false, so a test can follow
        // what the caller does when the notice is not taken.
        if (galaxyList)
            log_.push_back("galaxy list " + text);
        return galaxyList;
    }
    void ReturnToLoginScreen() override { log_.push_back("back to log-in"); }
    void SetCreateValue(int32_t value) override { log_.push_back("create value " + std::to_string(value)); }
    void OpenCharacterCreation(int32_t value) override { log_.push_back("open creation " + std::to_string(value)); }
    void OpenPremiumStore() override { log_.push_back("open store"); }
    void ShowConnectButtonUnselected() override { log_.push_back("connect button"); }
    void SetAccountValues(int32_t a, int32_t b, bool flag) override
    {
        log_.push_back("account " + std::to_string(a) + " " + std::to_string(b) + " " + Flag(flag));
    }
    // The const queries leave no line, so how often a handler asks does not change the expected
    // log.
    int64_t AccountAgeSeconds() const override { return accountAge; }
    void SetMonthlyRankings(bool on) override { log_.push_back("monthly " + Flag(on)); }
    int64_t SecondsSinceFirstRun() const override { return firstRunAge; }
    void SetViewModeFlag() override { log_.push_back("view mode flag"); }
    void SetViewMode(int mode) override { log_.push_back("view mode " + std::to_string(mode)); }
    // A constant, unlike the queries that answer from the fields below; expected lines can name
    // 4242 directly.
    uint32_t SoccerBallId() const override { return 4242; }
    void SetSpectated(uint32_t objectId, uint32_t value) override
    {
        log_.push_back("spectate " + std::to_string(objectId) + " " + std::to_string(value));
    }
    void ClearSpectated() override { log_.push_back("spectate none"); }
    void UseTcpMovement() override { log_.push_back("tcp movement"); }
    void SetServerOption(bool on) override { log_.push_back("server option " + Flag(on)); }
    void SetSpectator(bool on) override { log_.push_back("spectator " + Flag(on)); }
    bool IsStaffAccount() const override { return staff; }
    void SetStaffMode(bool on) override { log_.push_back("staff " + Flag(on)); }
    void SetSecondModeOption(bool on) override { log_.push_back("second option " + Flag(on)); }
    void SetGalaxyFlags(bool flag, bool option) override { log_.push_back("galaxy flags " + Flag(flag) + " " + Flag(option)); }
    void OnAssetDownloaded(const std::string& name) override { log_.push_back("asset " + name); }
    void ShowErrorBox(const std::string& title, const std::string& text) override
    {
        log_.push_back("box " + title + " " + text);
    }

    // Answers for the calls above, free for a test to change at any time, since they are read
    // afresh on each call.
    bool galaxyList = true;
    int64_t accountAge = 0;
    int64_t firstRunAge = 100;
    bool staff = false;

private:
    Log& log_;
    // The installs are declared after the log reference and the answer fields. Members are built
    // in order and destroyed in reverse, so the object is reachable through a slot only while
    // those are usable.
    Brisk::ScopedService<LoginClient> loginInstalled_ {*this};
    Brisk::ScopedService<AccountClient> accountInstalled_ {*this};
    Brisk::ScopedService<ClientModes> modesInstalled_ {*this};
    Brisk::ScopedService<WatchClient> spectatorInstalled_ {*this};
    Brisk::ScopedService<AssetClient> assetsInstalled_ {*this};
};

class RecordingSessionState : public SessionState {
public:
    explicit RecordingSessionState(Log& log) : log_(log) {}
    void SetServerValue(uint32_t value) override { log_.push_back("session value " + std::to_string(value)); }
    void ShowStatusText(const std::string& text) override { log_.push_back("status " + text); }
    void SetModeIndicator(int indicator, bool on, const std::string& text) override
    {
        // The text is added with its space only when there is one: "indicator 7 on" without,
        // "indicator 7 on Round 2" with.
        log_.push_back("indicator " + std::to_string(indicator) + " " + Flag(on) + (text.empty() ? "" : " " + text));
    }
    void TellWhoIsOnline(uint32_t objectId, uint32_t mode) override
    {
        log_.push_back("who " + std::to_string(objectId) + " " + std::to_string(mode));
    }
    void ShowJoinGamePrompt() override { log_.push_back("join prompt"); }
    void SetSpectateMode(bool on) override { log_.push_back("spectate mode " + Flag(on)); }
    void ClearEnergy() override { log_.push_back("energy 0"); }

private:
    Log& log_;
    Brisk::ScopedService<SessionState> installed_ {*this};
};

// The client object's session keys and ping samples.
class RecordingGameClient : public GameClient {
public:
    explicit RecordingGameClient(Log& log) : log_(log) {}
    // Hands out the public member itself, so keys set by a test are the ones the channel below
    // reads, and changes made through the reference show up in the test.
    SessionKeys& GetSessionKeys() override { return keys; }
    // Code that asks this client for the in-space session gets none and has to manage without it.
    InSpaceSession* GetInSpaceSession() override { return nullptr; }
    void ShowConnectionFailed() override {}
    void DropGameConnection() override {}
    void AddPingSample(double seconds, uint32_t serverValue) override
    {
        // The measured time differs from run to run, so only its range is logged. 0.03 seconds
        // with server value 5 gives "ping measured 5"; a negative time, or 60 and above, gives
        // "wild".
        log_.push_back("ping " + std::string(seconds >= 0.0 && seconds < 60.0 ? "measured" : "wild") + " "
                       + std::to_string(serverValue));
    }

    SessionKeys keys;

private:
    Log& log_;
    Brisk::ScopedService<GameClient> installed_ {*this};
};

// A request as the channel took it: the type unmasked, the body as built.
struct SentRequest {
    uint16_t type = 0;
    std::vector<uint8_t> body;
};

class RecordingSessionChannel : public RequestChannel {
public:
    explicit RecordingSessionChannel(Log& log) : log_(log) {}
    bool Send(BuildPacket& packet) override
    {
        // The packet is finished before its bytes and size are read, so the header and length seen
        // below are the final ones.
        packet.Finish();
        const uint8_t* data = packet.Data();
        // The type sits in bytes 2 and 3, low byte first: 0x32 followed by 0x12 is 0x1232.
        uint16_t type = static_cast<uint16_t>(data[2] | data[3] << 8);
        // XOR with the same key undoes itself: 0x1232 under the key 0x1234 gives type 6 again.
        // Without an installed client, or with scrambling off, the type stays as it was read.
        if (GameClient* client = Brisk::ServiceSlot<GameClient>::Get()) {
            const SessionKeys& keys = client->GetSessionKeys();
            if (keys.sendScrambling)
                type ^= keys.sendKey;
        }
        // The body is copied without its header, so a test can look at it after the caller's
        // packet is gone.
        sent.push_back({type, std::vector<uint8_t>(data + BuildPacket::kHeaderSize, data + packet.Size())});
        log_.push_back("send " + std::to_string(type));
        return true;
    }
    // Counts up before answering, so the first number is 1 while counter starts at 0. A test can
    // set counter to choose the next one.
    uint32_t NextViewRequestNumber() override { return ++counter; }

    std::vector<SentRequest> sent;
    uint32_t counter = 0;

private:
    Log& log_;
    Brisk::ScopedService<RequestChannel> installed_ {*this};
};

}  // namespace ProtocolTest
