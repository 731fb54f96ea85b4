#pragma once

// The run command's sample galaxy, played by the local game server over real
// loopback sockets to a game connection with every real message handler attached,
// up to the player's placement in Kestrel; the connection is installed as the request
// channel and the chat-line sender, so what the map sends reaches the server, which
// keeps the requests it decoded.
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/settings/GalaxySettings.h"
#include "net/ClientServerTCPSocket.h"
#include "platform/files/RegularFile.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "protocol/requests/SessionRequests.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/protocol/RecordingSpace.h"
#include "tests/protocol/SessionRoles.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/GameServer.h"
#include "tools/servers/ServerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace HudTest {

// The session: started once by Start, which answers false when a step did not come.
class SampleGalaxySession {
public:
    bool Start()
    {
        if (!server_.Listen(0))
            return false;
        ProtocolHandlers::AttachAll(socket_.Dispatcher());
        return WaitFor([&] { return socket_.Connect("127.0.0.1", server_.LocalPort(), false); })
               && SessionRequests::SendGameLogin("Newcomer", "any", 262144, 262144)
               && WaitFor([&] { return Logged("open creation 0"); })
               && SessionRequests::SendCreateCharacter("Newcomer", {5, 5, 5, 18, 0, 0}) && WaitFor([&] {
                      ClientGalaxy* galaxy = GetClientGalaxy();
                      ClientStarSystem* kestrel = galaxy ? galaxy->GetStarSystem(0) : nullptr;
                      ClientStarSystem* marrow = galaxy ? galaxy->GetStarSystem(1) : nullptr;
                      return kestrel && marrow && kestrel->ArePlanetsLoaded() && marrow->ArePlanetsLoaded();
                  });
    }
    ~SampleGalaxySession() { DestroyClientGalaxy(); }

    void Step()
    {
        server_.Poll();
        socket_.Receive();
    }
    bool WaitFor(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Step();
        }
        return true;
    }
    bool Logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }

    // The bodies of the requests of one type the server decoded, oldest first, once
    // `count` of them have arrived.
    std::vector<std::vector<uint8_t>> WaitForRequests(GameRequest type, size_t count)
    {
        std::vector<std::vector<uint8_t>> bodies;
        WaitFor([&] {
            bodies.clear();
            for (const TestServers::ReceivedMessage& message : server_.Received())
                if (message.type == static_cast<uint16_t>(type))
                    bodies.push_back(message.body);
            return bodies.size() >= count;
        });
        return bodies;
    }

private:
    TestServers::GameServer server_{KvTest::ReadSampleScript("galaxy.script")};
    ProtocolTest::Log log_;
    ProtocolTest::RecordingGameClient game_{log_};
    ProtocolTest::RecordingSessionClient session_{log_};
    ProtocolTest::RecordingSpaceClient spaceClient_{log_};
    ProtocolTest::RecordingSpace space_{log_};
    ProtocolTest::RecordingCharacterScreens captains_{log_};
    GalaxySettings settings_;
    Brisk::ScopedService<GalaxySettings> settingsInstalled_{settings_};
    ClientServerTCPSocket socket_;
    GameConnectionChannel channel_{socket_};
    Brisk::ScopedService<RequestChannel> channelInstalled_{channel_};
};

class SampleGalaxyFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(galaxy_.Start()); }

    std::vector<std::vector<uint8_t>> WaitForRequests(GameRequest type, size_t count)
    {
        return galaxy_.WaitForRequests(type, count);
    }

    SampleGalaxySession galaxy_;
};

}  // namespace HudTest
