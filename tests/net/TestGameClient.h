#pragma once

#include "net/ClientServerTCPSocket.h"
#include "net/GameClient.h"
#include "net/InSpaceSession.h"

#include <memory>
#include <string>
#include <vector>

// Stands in for the client object, which is built in a later subsystem: it keeps
// the session keys and the game connection, and records what the socket layer tells
// it. Registers itself as the GameClient for its lifetime.
class TestGameClient : public GameClient {
public:
    TestGameClient() { Brisk::ServiceSlot<GameClient>::Install(this); }
    ~TestGameClient() { Brisk::ServiceSlot<GameClient>::Install(nullptr); }

    SessionKeys& GetSessionKeys() override { return keys; }
    InSpaceSession* GetInSpaceSession() override { return session; }
    void ShowConnectionFailed() override { ++connectionFailedNotices; }
    void DropGameConnection() override
    {
        keys.sendScrambling = false;
        keys.receiveScrambling = false;
        connection.reset();
    }
    void AddPingSample(double seconds, uint32_t serverValue) override { pings.push_back({ seconds, serverValue }); }

    struct Ping {
        double seconds;
        uint32_t value;
    };
    SessionKeys keys;
    InSpaceSession* session = nullptr;
    int connectionFailedNotices = 0;
    std::vector<Ping> pings;
    std::unique_ptr<ClientServerTCPSocket> connection;
};

// Stands in for the in-space session: records the calls and the datagrams' fields.
class TestSession : public InSpaceSession {
public:
    void ShowStatusText(const std::string& text, double seconds) override
    {
        statusText = text;
        statusSeconds = seconds;
    }
    void ShowReconnectDialog() override { ++reconnectDialogs; }
    void HandleTurretAim(PacketReader& datagram) override;
    void HandleMovementDatagram(PacketReader& datagram) override;

    std::string statusText;
    double statusSeconds = 0;
    int reconnectDialogs = 0;
    std::vector<uint32_t> turretObjects;
    std::vector<uint32_t> movedObjects;
};
