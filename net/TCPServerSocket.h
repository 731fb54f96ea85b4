#pragma once

#include "net/Scrambling.h"
#include "net/TCPPacketSocket.h"

#include <cstdint>
#include <optional>
#include <vector>

// A server's end of one game connection. Once the session keys are set it
// scrambles every message it sends with the client's receive key and its own copy
// of the position table, and unmasks and unscrambles every request with the
// client's send key, so that derived servers handle plain messages. It touches no
// generator the program shares, since a local server may run on a thread beside the
// client it serves.
class TCPServerSocket : public TCPPacketSocket {
public:
    TCPServerSocket(int handle, const sockaddr_in& peer);

    // Scrambles the messages sent from now on.
    void SetClientReceiveKey(uint16_t key) { clientReceiveKey_ = key; }
    // Unscrambles the requests received from now on.
    void SetClientSendKey(uint16_t key) { clientSendKey_ = key; }

    bool SendData(const uint8_t* data, size_t length) override;

protected:
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override;
    // Where a frame goes once scrambled: the socket's send path. A test server may
    // hold frames back and write them at its own pace.
    virtual bool WriteFrame(const uint8_t* data, size_t length) { return TCPPacketSocket::SendData(data, length); }

private:
    Scrambling::Table table_;
    std::optional<uint16_t> clientReceiveKey_;
    std::optional<uint16_t> clientSendKey_;
    std::vector<uint8_t> scratch_;
};
