#pragma once

#include "net/MessageUnwrapper.h"
#include "net/TCPPacketSocket.h"

#include <cstdint>
#include <string>
#include <vector>

// The client's connection to the login server: the log-in, new-account and
// galaxy-list requests, and the messages that answer them (log-in failed or accepted,
// the galaxy list, account created or refused, the account data), which it hands to
// the client object through LoginServerEvents. The client object makes one per
// connection attempt and owns it.
//
// Messages with bit 15 of the type set are inflated first; one that does not inflate
// is dropped. Unknown types are ignored unread. A message cut short, or whose counts
// the bytes left cannot hold, is dropped whole with a line in "debug.log", so no half
// of it reaches a window. Requests holding the password are never logged. While no
// LoginServerEvents is installed a message is logged as not handled.
class WharfholdTCPSocket : public TCPPacketSocket {
public:
    static constexpr uint16_t kCompressedFlag = MessageUnwrapper::kCompressedFlag;
    static constexpr uint16_t kDefaultPort = 7000;
    // Request 40's value that asks for a fresh galaxy list.
    static constexpr uint32_t kGalaxyListRequest = 65535;

    // `buildValue` is the Adler-32 of the client program, sent with the requests.
    explicit WharfholdTCPSocket(uint32_t buildValue, const PacketSocketOptions& options = PacketSocketOptions::Client());

    // Each request answers false when it could not be sent (not connected, a text too
    // long for its field).
    bool SendLogin(const std::string& name, const std::string& password, uint32_t machineId);
    bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email, uint32_t wordA,
        uint32_t wordB);
    // The galaxy list window sends kGalaxyListRequest to ask for a fresh galaxy list.
    bool SendGalaxyListRefresh(uint32_t value);

    // Set once a log-in request went to the send path; a new connection starts false.
    bool LoginSent() const { return loginSent_; }
    // Every whole message the server sent so far, read or dropped: whether it answers.
    uint64_t MessagesReceived() const { return messagesReceived_; }

protected:
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override;

private:
    void Dispatch(uint16_t type, PacketReader& reader);
    void HandleLoginFailed(PacketReader& reader);
    void HandleLoginOK();
    void HandleServerList(PacketReader& reader);
    void HandleNewAccountCreated();
    void HandleNewAccountRefused(PacketReader& reader);
    void HandleAccountData(PacketReader& reader);

    uint32_t buildValue_;
    bool loginSent_ = false;
    uint64_t messagesReceived_ = 0;
    MessageUnwrapper unwrapper_;
};
