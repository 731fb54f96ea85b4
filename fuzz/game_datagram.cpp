// Hands arbitrary bytes to the game's datagram socket as if the server had sent
// them, with an in-space session that reads what it is given: every kind and
// sub-kind must read within the datagram.
#include "net/ClientServerUDPSocket.h"
#include "net/GameClient.h"
#include "net/InSpaceSession.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class FuzzSession : public InSpaceSession {
public:
    void ShowStatusText(const std::string&, double) override { }
    void ShowReconnectDialog() override { }
    void HandleTurretAim(PacketReader& datagram) override { ReadFields(datagram, 3); }
    void HandleMovementDatagram(PacketReader& datagram) override { ReadFields(datagram, 10); }

private:
    static void ReadFields(PacketReader& datagram, int count)
    {
        for (int i = 0; i < count; ++i) {
            uint32_t value = 0;
            datagram.ReadU32(value);
        }
        if (datagram.Position() > datagram.Length())
            std::abort();
    }
};

class FuzzClient : public GameClient {
public:
    SessionKeys keys;
    FuzzSession session;
    SessionKeys& GetSessionKeys() override { return keys; }
    InSpaceSession* GetInSpaceSession() override { return &session; }
    void ShowConnectionFailed() override { }
    void DropGameConnection() override { }
    void AddPingSample(double, uint32_t) override { }
};

class FuzzDatagramSocket : public ClientServerUDPSocket {
public:
    using ClientServerUDPSocket::HandleDatagram;
};

}  // namespace

// The sockets report to standard output (closing, datagram kinds); keep the run quiet.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzClient client;
    Brisk::ServiceSlot<GameClient>::Install(&client);
    static FuzzDatagramSocket socket;
    std::vector<uint8_t> datagram(data, data + size);
    socket.HandleDatagram(datagram.data(), datagram.size());
    return 0;
}
