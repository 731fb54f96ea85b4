// Feeds arbitrary bytes to the game connection's receive path as if they came off
// the socket, in chunks: ring, framing, descrambling, inflating and dispatching,
// with every handler slot reading its message with every reader. The first input
// byte chooses the options (scrambling, ring size, chunk size), the next two the key.
#include "net/ClientServerTCPSocket.h"
#include "net/GameClient.h"
#include "net/PacketReader.h"
#include "tests/net/ReadByChoice.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FuzzClient : public GameClient {
public:
    SessionKeys keys;
    SessionKeys& GetSessionKeys() override { return keys; }
    InSpaceSession* GetInSpaceSession() override { return nullptr; }
    void ShowConnectionFailed() override { }
    void DropGameConnection() override { }
    void AddPingSample(double, uint32_t) override { }
};

// Reads the message with reader operations chosen by its own bytes.
void ReadEverything(PacketReader& reader)
{
    for (int step = 0; step < 32 && reader.Remaining() > 0; ++step) {
        NetTest::ReadOutputs out;
        NetTest::ReadByChoice(reader, reader.Data()[reader.Position()] % 11, out,
                              [step](unsigned choice) { return choice == 8 ? step : choice == 9 ? 0 : step % 3; });
        if (reader.Position() > reader.Length())
            std::abort();
    }
}

// The game connection with the launcher's small ring, so that each input gets a
// fresh connection cheaply and the full-ring path is within reach.
class FuzzSocket : public ClientServerTCPSocket {
public:
    FuzzSocket()
        : ClientServerTCPSocket(PacketSocketOptions::Launcher())
    {
    }
    using TCPPacketSocket::ProcessReceived;

protected:
#define KV_FUZZ_HANDLER(type, name)                                                                                                        \
    void Handle##name(PacketReader& message) override                                                                                      \
    {                                                                                                                                      \
        ReadEverything(message);                                                                                                           \
    }
    KV_GAME_MESSAGES(KV_FUZZ_HANDLER)
#undef KV_FUZZ_HANDLER
};

// The launcher's form: the small ring, plain messages.
class LauncherFuzzSocket : public TCPPacketSocket {
public:
    LauncherFuzzSocket()
        : TCPPacketSocket(PacketSocketOptions::Launcher())
    {
    }
    using TCPPacketSocket::ProcessReceived;

protected:
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override
    {
        TCPPacketSocket::HandlePacket(message, length, position);
        ReadEverything(CurrentPacket());
    }
};

template <class Socket> void Feed(const uint8_t* data, size_t size, size_t chunk)
{
    Socket socket;
    for (size_t at = 0; at < size && !socket.HasFailed(); at += chunk)
        socket.ProcessReceived(data + at, std::min(chunk, size - at));
    for (int drain = 0; drain < 3 && !socket.HasFailed(); ++drain)
        socket.ProcessReceived(nullptr, 0);
}

}  // namespace

// The sockets report to standard output (closing, datagram kinds); keep the run quiet.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static FuzzClient client;
    Brisk::ServiceSlot<GameClient>::Install(&client);
    uint8_t options = data[0];
    client.keys.receiveScrambling = options & 1;
    client.keys.receiveKey = static_cast<uint16_t>(data[1] | data[2] << 8);
    data += 3;
    size -= 3;

    size_t chunk = 1 + (options >> 2) * 37;
    if (options & 2)
        Feed<LauncherFuzzSocket>(data, size, chunk);
    else
        Feed<FuzzSocket>(data, size, chunk);
    return 0;
}
