#pragma once

#include "net/TCPSocket.h"

#include <cstdint>
#include <memory>
#include <netinet/in.h>
#include <unordered_map>
#include <vector>

class TCPPacketSocket;

// A server's listening socket and the connections it accepted, stepped by Poll
// from the server's loop: Poll accepts at most one connection, receives on every
// readable one (and on those with messages left over from an earlier step), ticks
// their send queues and drops the ones whose peer went away or that failed.
// Each address may connect a limited number of times a minute (10 by default); a
// refused connection is closed at once. Derived servers make their own connection
// objects in CreateConnection.
class TCPListenSocket : public TCPSocket {
public:
    static constexpr int32_t kDefaultConnectionLimit = 10;
    static constexpr uint8_t kCountCeiling = 250;
    static constexpr size_t kMaxTrackedAddresses = 1048576;
    static constexpr double kMaxStepSeconds = 10;

    TCPListenSocket();
    ~TCPListenSocket() override;

    // Listens on any local address; port 0 takes a free port (see LocalPort). False
    // when the socket cannot be made, bound or set listening.
    bool Listen(uint16_t port);
    uint16_t LocalPort() const;

    // One step of the server: 1, or 0 when waiting on the sockets failed.
    int Poll();
    // True when another connection from the address (first byte highest) may be
    // accepted this minute; counts it.
    bool AdmitAddress(uint32_t address);
    // Adds elapsed seconds; each full minute forgets the counts.
    virtual void Tick(double elapsedSeconds);

    void SetConnectionLimit(int32_t limit) { limit_ = limit; }
    const std::vector<std::unique_ptr<TCPPacketSocket>>& Connections() const { return connections_; }

protected:
    virtual void AddConnection(int handle, const sockaddr_in& peer);
    // Tells the connection it is disconnected and removes it at the next step.
    virtual void DropConnection(TCPPacketSocket& connection);
    // A framed connection for an accepted socket, its send queue on.
    virtual std::unique_ptr<TCPPacketSocket> CreateConnection(int handle, const sockaddr_in& peer);

private:
    void RemoveDropped();
    void AcceptOne();

    std::vector<std::unique_ptr<TCPPacketSocket>> connections_;
    std::vector<TCPPacketSocket*> dropped_;
    std::unordered_map<uint32_t, uint8_t> connectionCounts_;
    double minuteSeconds_ = 0;
    int32_t limit_ = kDefaultConnectionLimit;
    int64_t lastStep_;
};
