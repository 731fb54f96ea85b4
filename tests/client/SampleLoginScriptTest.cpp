// The run command's login answers (tools/sample-galaxy/login.script, with the game
// server's port put in as the run command does): every message the script sends is
// read whole by the login-server connection's readers, and the galaxy list names the
// sample galaxy on loopback at that port.
#include "client/frontend/LoginServerMessages.h"
#include "game/records/AccountInfo.h"
#include "net/PacketReader.h"
#include "platform/files/RegularFile.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/ServerScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestServers::ScriptAction;

TestServers::ServerScript LoginScript(const std::string& gamePort)
{
    return KvTest::ReadSampleScript("login.script", {{"@GAME_PORT@", gamePort}});
}

TEST(SampleLoginScriptTest, TheAnswersReadWholeAndListTheSampleGalaxy)
{
    TestServers::ServerScript script = LoginScript("7101");
    // The log-in (0) and the list refresh (40) both carry the list; a new account (5) is made.
    for (uint16_t request : {uint16_t(0), uint16_t(40)}) {
        SCOPED_TRACE(request);
        const std::vector<ScriptAction>& actions = script.onMessage[request];
        int lists = 0;
        for (const ScriptAction& action : actions) {
            PacketReader reader(action.body.data(), action.body.size());
            if (action.type == 3) {
                EXPECT_EQ(action.kind, ScriptAction::Kind::SendCompressed);
                GalaxyListMessage list;
                ASSERT_TRUE(ReadGalaxyList(reader, list));
                ASSERT_EQ(list.galaxies.size(), 1u);
                EXPECT_EQ(list.galaxies[0].name, "Sample Reach");
                EXPECT_EQ(list.galaxies[0].hostAddress, "127.0.0.1");
                EXPECT_EQ(list.galaxies[0].port, 7101);
                ++lists;
            } else if (action.type == 18) {
                AccountInfo account;
                ASSERT_TRUE(ReadAccountData(reader, account));
                EXPECT_NE(account.status, AccountInfo::kBannedStatus);
            } else {
                EXPECT_EQ(action.type, 2) << "the log-in accepted";
            }
            EXPECT_EQ(reader.Remaining(), 0u) << action.type;
        }
        EXPECT_EQ(lists, 1);
    }
    ASSERT_EQ(script.onMessage[5].size(), 1u);
    EXPECT_EQ(script.onMessage[5][0].type, 6);
}

}  // namespace
