#pragma once

#include "net/Scrambling.h"
#include "net/UDPSocket.h"
#include "tests/game/PacketFixture.h"
#include "tools/servers/ServerScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ShellTest {

// The seeds the galaxy's accepting answer hands the client: its send and receive keys
// come from them.
constexpr uint16_t kAcceptedSendSeed = 0x1357;
constexpr uint16_t kAcceptedReceiveSeed = 0x2468;

// The game server's script that accepts the log-in (message 0) as a real galaxy does:
// galaxy "Andromeda", server version 1300, player 42, a free datagram port on loopback
// and scrambling both ways from the seeds above (the server scrambles what follows its
// answer, and unscrambles from the client's view request, 38, on). Fails the calling
// test when no datagram port is free; call it under ASSERT_NO_FATAL_FAILURE.
inline void AcceptedLogInScript(TestServers::ServerScript& script)
{
    using TestServers::ScriptAction;
    uint16_t datagramPort = 0;
    {
        UDPSocket probe;
        ASSERT_TRUE(probe.Open(0, "127.0.0.1", 1));
        datagramPort = probe.LocalPort();
    }
    const std::vector<uint8_t> reply = GameTest::Body([&](BuildPacket& p) {
        p.AddU8(0);
        p.AddString("Andromeda");
        p.AddU32(1300);
        p.AddU32(42);
        p.AddU32(datagramPort);
        p.AddU32(9);
        p.AddU8(0);
        p.AddU16(kAcceptedSendSeed);
        p.AddU8(0);
        p.AddU8(0);
        p.AddU8(0);
        p.AddU16(kAcceptedReceiveSeed);
        p.AddU8(0);
        p.AddBool(true);
    });
    ScriptAction scrambleOut;
    scrambleOut.kind = ScriptAction::Kind::ScrambleOut;
    scrambleOut.key = Scrambling::ReceiveKeyFromSeed(kAcceptedReceiveSeed);
    ScriptAction unscrambleIn;
    unscrambleIn.kind = ScriptAction::Kind::UnscrambleIn;
    unscrambleIn.key = Scrambling::SendKeyFromSeed(kAcceptedSendSeed);
    script.onMessage[0] = {ScriptAction::Send(1, reply), scrambleOut};
    script.onMessage[38] = {unscrambleIn};
}

}  // namespace ShellTest
