#pragma once

#include "net/HostResolver.h"
#include "net/PacketReader.h"
#include "net/PacketSocketOptions.h"
#include "net/ReceiveRing.h"
#include "net/TCPSocket.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class BuildPacket;

enum class ConnectStatus { Connected = 0, Pending = 1, Failed = 2 };

// Where a handed-on message stood among the received bytes.
enum class PacketPosition {
    EndsBlock = 1,  // it ends exactly at the end of the received bytes
    MoreFollows = 2,  // more bytes follow it
    Assembled = 3,  // it was completed from a part kept from an earlier read
};

// A framed, non-blocking TCP connection: the base of the game connection, the
// log-in connections and the servers' connections. Messages travel as a u16
// little-endian total length (counting itself) and the message bytes.
//
// Receiving: each Receive call takes at most 256 KB off the socket into the
// receive ring and cuts whole messages out of it for at most 10 ms and at most 200
// framing steps, handing each to HandlePacket once; what is left waits for the next
// call. Sending: a finished message goes out at once; what the socket does not take
// waits, in order, in the send queue, which Tick works off within a budget of 8192
// bytes per 0.125-second window (each send counting its length plus 600).
//
// Failures: a frame length below 2 or above 64000, a receive ring that cannot take
// a block, a failed send and a full send queue fail the connection: the socket is
// shut down and the next Receive answers 0, upon which the owner calls OnDisconnect.
// The loss is thus reported through one road and never from inside a handler, and
// EndReason says what ended the connection (one of those, the peer's close or a
// receive error), so the owner can put it on record.
class TCPPacketSocket : public TCPSocket {
public:
    static constexpr size_t kReceiveBlock = 0x40000;
    static constexpr size_t kMaxMessage = 64000;
    static constexpr int kMaxFramingSteps = 200;
    static constexpr int64_t kParseBudgetMs = 10;
    static constexpr int64_t kSendBudget = 8192;
    static constexpr int64_t kSendOverhead = 600;
    static constexpr double kSendWindow = 0.125;
    static constexpr size_t kMaxQueuedBlocks = 50000;

    explicit TCPPacketSocket(const PacketSocketOptions& options = PacketSocketOptions::Client());
    // The server's end of an accepted connection: already connected.
    TCPPacketSocket(int acceptedHandle, const sockaddr_in& peer, const PacketSocketOptions& options);
    ~TCPPacketSocket() override;

    // Starts or polls a non-blocking connect. A host beginning with a letter (or any
    // host when forced) is a name, looked up first; anything else must be a dotted
    // quad. Answers true once connected; status tells connected, pending (call
    // again) or failed (a refused connect, a bad address, a failed look-up in the
    // launcher's form).
    bool Connect(const std::string& host, uint16_t port, bool forceResolve, ConnectStatus* status = nullptr);

    // One receive call: 0 when not connected, when the peer closed, on a receive
    // error or once the connection failed; 1 otherwise. After the peer closed, each
    // call still parses what the ring holds, so no message sent before the close is
    // lost to a parse pass's limits.
    virtual int Receive();
    // The loss of the connection, reported by the owner after Receive answered 0.
    virtual void OnDisconnect();
    // Opens a new send window every 0.125 seconds and flushes the queue within it.
    virtual void Tick(double elapsedSeconds);
    // How long ticks may be left out before one sends something: the next window's
    // start while messages wait in the queue; never (infinity) when none wait.
    double NextTickDueIn() const;

    // Finishes the packet and sends it; a bad packet is not sent (false).
    bool SendPacket(BuildPacket& packet);
    // Sends the bytes or queues what the socket does not take; false only when the
    // connection failed.
    virtual bool SendData(const uint8_t* data, size_t length);

    // Shuts the connection down in both directions; no longer connected.
    void Close();
    // Discards the queue (as the budget allows) and closes.
    void Shutdown();

    bool IsConnected() const { return connected_; }
    // The system's error number that ended the connect attempt; 0 while none failed.
    // Kept here because the socket's own error is cleared once read.
    int ConnectError() const { return connectError_; }
    bool HasFailed() const { return failed_; }
    // Why the connection ended, in words for a log line; empty while it lasts.
    const std::string& EndReason() const { return endReason_; }
    size_t QueuedBlocks() const { return queue_.size(); }
    // True while received bytes wait in the ring for a later parse pass. A failed
    // connection parses nothing more, so it has none: an owner that skips its wait
    // while this holds would otherwise never wait again.
    bool HasUnparsedBytes() const { return !failed_ && ring_.UnparsedSize() > 0; }
    // True when another Receive call now could hand on more: the last one took bytes
    // off the socket (more may be waiting there) or left some in the ring. An owner
    // that receives more than once a frame calls again while this holds.
    bool MoreToReceive() const { return HasUnparsedBytes() || (!failed_ && lastReceived_ > 0); }
    // Holds back messages beyond the budget of the current window (off by default).
    void SetThrottling(bool on) { throttling_ = on; }
    int64_t UsedBudget() const { return usedBudget_; }

    // The message being handled, for its handler's reads.
    PacketReader& CurrentPacket() { return currentPacket_; }

protected:
    // One framing step over the unparsed bytes: handles at most one message and
    // answers the bytes consumed; 0 ends the parse pass.
    virtual size_t ParseBytes(uint8_t* data, size_t length);
    // One whole message (type and body). The base makes it the current packet.
    virtual void HandlePacket(uint8_t* message, size_t length, PacketPosition position);
    void SetCurrentPacket(const uint8_t* data, size_t length) { currentPacket_ = PacketReader(data, length); }

    // What Receive does with the bytes that recv brought (none on would-block).
    void ProcessReceived(const uint8_t* data, size_t length);
    void FailConnection(std::string reason);

    // The millisecond clock that limits parsing, read once for every framing step: the
    // coarse clock, as the budget needs no finer grain. A test may stand in its own.
    virtual int64_t ParseClockMs() const;
    // The clock reading at the start of the current parse pass, the one taken for
    // the current framing step (the clock is read once per step), and the flag that
    // lets the first framing step of a pass through whatever the time.
    int64_t ParseStamp() const { return parseStamp_; }
    int64_t StepClockMs() const { return stepClock_; }
    bool TakeForceParse();

private:
    void StartParsePass();
    size_t ParseRing();
    // Bytes the socket took (0 when it would block), or -1 when the send failed.
    int64_t SendSome(const uint8_t* data, size_t length);
    bool QueueBlock(const uint8_t* data, size_t length);
    void FlushQueue(bool send);
    bool ConnectTo(uint32_t address, uint16_t port, ConnectStatus* status);

    PacketSocketOptions options_;
    bool connected_ = false;
    bool connectStarted_ = false;
    bool connectFailed_ = false;
    int connectError_ = 0;
    bool failed_ = false;
    std::string endReason_;
    HostResolver resolver_;

    // Receive state.
    std::unique_ptr<uint8_t[]> receiveBuffer_;
    size_t lastReceived_ = 0;
    ReceiveRing ring_;
    std::unique_ptr<uint8_t[]> assembly_;
    size_t assembled_ = 0;
    size_t missing_ = 0;
    bool haveSplitByte_ = false;
    uint8_t splitByte_ = 0;
    int framingSteps_ = 0;
    int64_t parseStamp_ = 0;
    int64_t stepClock_ = 0;
    bool forceParse_ = false;
    PacketReader currentPacket_;

    // Send state.
    std::deque<std::vector<uint8_t>> queue_;
    int64_t usedBudget_ = 0;
    double windowAccumulator_;
    bool throttling_ = false;
};
