// Feeds arbitrary bytes, as received from the login server, to the client's login
// connection: framing, inflating and every message handler, which tell a recording
// client object with an account and a galaxy list window. The same bytes also go
// through the test login server's readers of the two coded requests.
#include "client/frontend/WharfholdTCPSocket.h"
#include "net/LoginCoding.h"
#include "net/PacketReader.h"
#include "tests/client/RecordingFrontEndClient.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The connection with its received bytes handed in directly, over the small ring (a
// fresh client-sized one per input would cost most of the run).
PacketSocketOptions SmallRing()
{
    PacketSocketOptions options = PacketSocketOptions::Client();
    options.ringCapacity = ReceiveRing::kLauncherCapacity;
    return options;
}

class FedSocket : public WharfholdTCPSocket {
public:
    FedSocket() : WharfholdTCPSocket(0x12345678, SmallRing()) {}
    void Feed(const uint8_t* data, size_t size) { ProcessReceived(data, size); }
};

}  // namespace

// Each message writes its trace line to standard output; keep the run quiet.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exactly sized copy, so that any read past the end is seen by the sanitizer.
    const std::vector<uint8_t> bytes(data, data + size);
    {
        ClientTest::RecordingFrontEndClient client;
        client.withAccount = (size & 1) != 0;
        FedSocket socket;
        socket.Feed(bytes.data(), bytes.size());
    }
    PacketReader login(bytes.data(), bytes.size());
    LoginCoding::LoginFields loginFields;
    LoginCoding::ReadLoginFields(login, loginFields);
    PacketReader newAccount(bytes.data(), bytes.size());
    LoginCoding::NewAccountFields newAccountFields;
    LoginCoding::ReadNewAccountBody(newAccount, newAccountFields);
    return 0;
}
