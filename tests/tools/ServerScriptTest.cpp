#include "tools/servers/ServerScript.h"

#include "net/BuildPacket.h"
#include "net/TCPPacketSocket.h"
#include "platform/system/Clock.h"
#include "tools/servers/LoginServer.h"

#include <gtest/gtest.h>

#include <ctime>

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

// Typed values mix with hex bytes, little-endian, and a line ending in a backslash goes
// on on the next.
TEST(ServerScriptTest, ReadsTypedValuesAndContinuedLines)
{
    ServerScript script;
    std::string error;
    ASSERT_TRUE(ServerScript::Parse("connect: send 7 u8:5 ab u16:0x1234 u32:7001 \\\n"
                                    "   i32:-2 f32:1.5 str:\"Two words\" str:\"\" 0 1\n"
                                    "on 3: send 1 u32:4294967295 i32:2147483647 i32:-2147483648\n",
        script, error))
        << error;
    ASSERT_EQ(script.onConnect.size(), 1u);
    EXPECT_EQ(script.onConnect[0].body,
        (std::vector<uint8_t> { 5, 0xAB, 0x34, 0x12, 0x59, 0x1B, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0xC0, 0x3F, 9, 'T', 'w', 'o', ' ',
            'w', 'o', 'r', 'd', 's', 0, 0x01 }));
    EXPECT_EQ(script.onMessage[3][0].body,
        (std::vector<uint8_t> { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0x80 }));
}

// "now" in a u32 is the clock's seconds when the script is read, with an offset either
// way: an account made when the server started, a letter sent a day before.
TEST(ServerScriptTest, NowIsTheClockWhenTheScriptIsRead)
{
    ServerScript script;
    std::string error;
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    ASSERT_TRUE(ServerScript::Parse("connect: send 1 u32:now u32:now-86400 u32:now+60\n", script, error)) << error;
    const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    const std::vector<uint8_t>& body = script.onConnect[0].body;
    ASSERT_EQ(body.size(), 12u);
    const auto at = [&](size_t i) { return uint32_t(body[i]) | uint32_t(body[i + 1]) << 8 | uint32_t(body[i + 2]) << 16 | uint32_t(body[i + 3]) << 24; };
    EXPECT_GE(at(0), before);
    EXPECT_LE(at(0), after);
    EXPECT_EQ(at(4), at(0) - 86400);
    EXPECT_EQ(at(8), at(0) + 60);
}

// Timed actions and the rules that look at the start of a request's body.
TEST(ServerScriptTest, ReadsTimedActionsStopsAndBodyRules)
{
    ServerScript script;
    std::string error;
    ASSERT_TRUE(ServerScript::Parse("on 12: every 32000 8000 send 7 u8:1\n"
                                    "on 6 00 01000000: stop\n"
                                    "on 6 00 01000000: send 6 u8:0 u32:1\n"
                                    "on 6 00 00000000: send 6 u8:0 u32:0\n"
                                    "on 6 00 01000000: close\n",
        script, error))
        << error;
    ASSERT_EQ(script.onMessage[12].size(), 1u);
    const ScriptAction& every = script.onMessage[12][0];
    EXPECT_EQ(every.kind, ScriptAction::Kind::Every);
    EXPECT_EQ(every.periodMs, 32000u);
    EXPECT_EQ(every.firstMs, 8000u);
    ASSERT_EQ(every.repeated.size(), 1u);
    EXPECT_EQ(every.repeated[0].kind, ScriptAction::Kind::Send);
    EXPECT_EQ(every.repeated[0].type, 7);
    EXPECT_EQ(every.repeated[0].body, (std::vector<uint8_t> { 1 }));
    // Lines of one rule that follow each other make one rule; a later one another.
    ASSERT_EQ(script.onMessageStarting.size(), 3u);
    EXPECT_EQ(script.onMessageStarting[0].type, 6);
    EXPECT_EQ(script.onMessageStarting[0].bodyStart, (std::vector<uint8_t> { 0, 1, 0, 0, 0 }));
    ASSERT_EQ(script.onMessageStarting[0].actions.size(), 2u);
    EXPECT_EQ(script.onMessageStarting[0].actions[0].kind, ScriptAction::Kind::Stop);
    EXPECT_EQ(script.onMessageStarting[1].bodyStart, (std::vector<uint8_t> { 0, 0, 0, 0, 0 }));
    EXPECT_EQ(script.onMessageStarting[2].actions[0].kind, ScriptAction::Kind::Close);
    EXPECT_TRUE(script.onMessage.find(6) == script.onMessage.end());
}

TEST(ServerScriptTest, RefusesWhatItDoesNotUnderstand)
{
    for (const char* text : { "connect send 1", "on: send 1", "on x: send 1", "connect: send", "connect: send 70000", "connect: send 1 abc",
             "connect: send 1 zz", "connect: close now", "connect: jump 3", "later: send 1", "connect: scramble-out 1 2",
             // typed values out of range, of no type, unclosed or unquoted texts, a hex run cut by a typed value
             "connect: send 1 u8:256", "connect: send 1 u16:65536", "connect: send 1 u32:4294967296", "connect: send 1 u32:-1",
             "connect: send 1 i32:2147483648", "connect: send 1 f32:1e99", "connect: send 1 f32:x", "connect: send 1 f32:",
             "connect: send 1 u64:1", "connect: send 1 str:abc", "connect: send 1 str:\"open", "connect: send 1 a u8:1 b",
             // "now" in a u32 only, with a whole offset
             "connect: send 1 u32:now-", "connect: send 1 u32:nowish", "connect: send 1 u32:now*2", "connect: send 1 u8:now",
             // timed actions: no period, a zero period, no action, nested, a stop with words
             "connect: every", "connect: every 0 0 close", "connect: every 10 0", "connect: every 10 0 every 10 0 close",
             "connect: stop now",
             // a rule's body start is hex only; connect takes none
             "on 6 u8:0: close", "on 6 0: close", "connect 00: close" }) {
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
    // The launcher's form looks the name up at every call: a failed look-up ends the
    // attempt rather than repeating it 20,000 times.
    ConnectStatus status = ConnectStatus::Pending;
    for (int i = 0; i < 20000 && !launcher.Connect("localhost", server.LocalPort(), false, &status) && status != ConnectStatus::Failed; ++i)
        step();
    ASSERT_TRUE(launcher.IsConnected()) << "\"localhost\" must resolve (the machine's /etc/hosts)";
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
