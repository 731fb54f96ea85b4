#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/ClientGalaxy.h"
#include "net/GameRequestType.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/shell/ClientFixture.h"
#include "tests/shell/NewcomerEntry.h"
#include "tests/shell/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/GameServer.h"
#include "ui/ScreenHistory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ShellTest {

// The client object of `ClientFixture` with the sample installation's files, against
// the local game server playing the sample galaxy's script over loopback: a test
// enters the galaxy as the newcomer does, sends chat lines as the player types them
// and reads back the requests the server received, by type.
class SampleGalaxyFixture : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
    }
    void TearDown() override
    {
        client_->World().LeaveWorld();
        client_->AttachInputRouter(nullptr);
        router_.reset();
        DestroyClientGalaxy();
        // The screens pushed their steps into the program-wide history.
        ClearScreenHistory();
    }

    // The sample galaxy's script on the server, then the newcomer's way in.
    bool EnterSampleGalaxy()
    {
        server_.SetScript(KvTest::ReadSampleScript("galaxy.script"));
        if (!server_.IsListening())
            return false;
        return EnterSampleGalaxyAsNewcomer(*client_, server_.Port(), [this](const std::function<bool()>& condition) { return RunUntil(condition); });
    }

    // A chat line as the player sends it (the sample galaxy's commands are chat lines).
    static bool Say(const std::string& line)
    {
        ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
        if (!chat)
            return false;
        chat->SendChatLine(line);
        return true;
    }

    // The bodies of the requests of one type the server received, oldest first.
    std::vector<std::vector<uint8_t>> Requests(GameRequest type)
    {
        std::vector<std::vector<uint8_t>> bodies;
        for (const TestServers::ReceivedMessage& message : server_.Received())
            if (message.type == uint16_t(type))
                bodies.push_back(message.body);
        return bodies;
    }

    ServerThread<TestServers::GameServer> server_;
};

}  // namespace ShellTest
