#include "tools/servers/ServerScript.h"

#include "net/BuildPacket.h"
#include "net/TCPPacketSocket.h"
#include "platform/Clock.h"
#include "tools/servers/LoginServer.h"

#include <gtest/gtest.h>

namespace {

using TestServers::ScriptAction;
using TestServers::ServerScript;

TEST(ServerScriptTest, ParsesTriggersAndActions)
{
    ServerScript script;
    std::string error;
    ASSERT_TRUE(ServerScript::Parse("# greeting\n"
                                    "connect: scramble-out 0xB00C\n"
                                    "connect: send 9 05 48 65 6c 6c 6f\n"
                                    "\n"
                                    "on 0: send-compressed 1 00\n"
                                    "on 0x26: unscramble-in 4660\n"
                                    "on 7: close\n",
        script, error))
        << error;
    ASSERT_EQ(script.onConnect.size(), 2u);
    EXPECT_EQ(script.onConnect[0].kind, ScriptAction::Kind::ScrambleOut);
    EXPECT_EQ(script.onConnect[0].key, 0xB00C);
    EXPECT_EQ(script.onConnect[1].kind, ScriptAction::Kind::Send);
    EXPECT_EQ(script.onConnect[1].type, 9);
    EXPECT_EQ(script.onConnect[1].body, (std::vector<uint8_t> { 5, 'H', 'e', 'l', 'l', 'o' }));
    EXPECT_EQ(script.onMessage[0][0].kind, ScriptAction::Kind::SendCompressed);
    EXPECT_EQ(script.onMessage[38][0].key, 4660);
    EXPECT_EQ(script.onMessage[7][0].kind, ScriptAction::Kind::Close);
}

TEST(ServerScriptTest, RefusesWhatItDoesNotUnderstand)
{
    for (const char* text : { "connect send 1", "on: send 1", "on x: send 1", "connect: send", "connect: send 70000", "connect: send 1 abc",
             "connect: send 1 zz", "connect: close now", "connect: jump 3", "later: send 1", "connect: scramble-out 1 2" }) {
        ServerScript script;
        std::string error;
        EXPECT_FALSE(ServerScript::Parse(text, script, error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << text;
    }
}

TEST(ServerScriptTest, LoginServerAnswersALauncherStyleRequest)
{
    ServerScript script;
    std::string error;
    ASSERT_TRUE(ServerScript::Parse("on 9: send 9\n", script, error));
    TestServers::LoginServer server(script);
    ASSERT_TRUE(server.Listen(0));

    // The launcher's form of the library: plain types, position codes.
    class Launcher : public TCPPacketSocket {
    public:
        Launcher()
            : TCPPacketSocket(PacketSocketOptions::Launcher())
        {
        }
        std::vector<uint16_t> types;

    protected:
        void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override
        {
            TCPPacketSocket::HandlePacket(message, length, position);
            uint16_t type = 0;
            CurrentPacket().ReadU16(type);
            types.push_back(type);
        }
    } launcher;

    auto step = [&] {
        server.Poll();
        launcher.Receive();
        Platform::SleepMilliseconds(1);
    };
    for (int i = 0; i < 20000 && !launcher.Connect("localhost", server.LocalPort(), false); ++i)
        step();
    ASSERT_TRUE(launcher.IsConnected());
    BuildPacket check(9, PacketForm::Launcher);
    check.AddU32(439);
    check.AddU32(3);
    ASSERT_TRUE(launcher.SendPacket(check));
    EXPECT_EQ(check.Size(), 12u);
    for (int i = 0; i < 20000 && launcher.types.empty(); ++i)
        step();
    EXPECT_EQ(launcher.types, (std::vector<uint16_t> { 9 }));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].type, 9);
    EXPECT_EQ(server.Received()[0].body, (std::vector<uint8_t> { 0xB7, 1, 0, 0, 3, 0, 0, 0 }));
}

}  // namespace
