/*
 * Turns a non-blocking byte stream into whole messages and back. Receive reads into
 * receiveBuffer_, ProcessReceived moves the bytes to ring_, and ParseRing calls ParseBytes until
 * the bytes, the time or the step count runs out; an incomplete message is carried over in
 * assembly_, a lone length byte in splitByte_. SendData writes through SendSome or queues, and
 * Tick renews the budget and drains queue_. FailConnection leaves connected_ set, so the owner
 * learns of the loss from Receive. Connect is called again while it answers Pending, and Receive
 * takes nothing in before it succeeds.
 */
#include "net/TCPPacketSocket.h"

#include "engine/core/CRand.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/BuildPacket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <poll.h>
#include <sys/socket.h>
#include <string>
#include <utility>

namespace {

constexpr const char* kRingFullText
    = "Ran out of buffer space in our big receiving buffer (means too much data was sent down and/or not processed quickly enough by "
      "client CPU)\n";

bool WouldBlock(int error)
{
    // EINTR counts too: the interrupted call moved no bytes, so trying again later is enough and
    // the connection need not end.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// The first send window ends at a random moment between 1/16 and 1/8 second, so that
// connections made together do not flush in step.
double FirstWindowPhase(Brisk::CRand& generator)
{
    // The result is time already elapsed in the first window: a draw of 16384 gives 0.25 * 0.125 =
    // 0.03125 s, which leaves 0.09375 s until the first flush.
    return generator.Next() / 65536.0 * TCPPacketSocket::kSendWindow;
}

// The phase of a server's end of a connection. Servers step their connections on
// whatever thread runs them, so they draw from a generator of their own rather than
// the program's shared one.
double AcceptedWindowPhase(int handle)
{
    // Mixing in the handle gives different seeds to two connections accepted in the same
    // microsecond.
    Brisk::CRand generator(static_cast<uint32_t>(Brisk::SteadyMicroseconds()) ^ static_cast<uint32_t>(handle));
    return FirstWindowPhase(generator);
}

std::string ErrorText(int error)
{
    return "error " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

// A close by the peer arrives here as error 0 with received 0, so the last number in the line
// tells a close from an error (-1).
void LogReceiveError(int error, ssize_t received)
{
    char line[256];
    std::snprintf(line, sizeof line, "recv returned error %d (%s), recv ret: %d.", error, std::strerror(error), static_cast<int>(received));
    Brisk::AppendLog("socket.log", line, true, false);
}

}  // namespace

TCPPacketSocket::TCPPacketSocket(const PacketSocketOptions& options)
    : options_(options)
    , receiveBuffer_(new uint8_t[kReceiveBlock])
    , ring_(options.ringCapacity)
    , assembly_(new uint8_t[kMaxMessage])
    , windowAccumulator_(FirstWindowPhase(Brisk::SharedCRand()))
{
    // Without a socket the object still exists, but its handle is invalid and Connect answers
    // Failed.
    if (CreateSocket())
        SetOptions(true);
}

TCPPacketSocket::TCPPacketSocket(int acceptedHandle, const sockaddr_in& peer, const PacketSocketOptions& options)
    : TCPSocket(acceptedHandle)
    , options_(options)
    , connected_(true)
    , connectStarted_(true)
    , receiveBuffer_(new uint8_t[kReceiveBlock])
    , ring_(options.ringCapacity)
    , assembly_(new uint8_t[kMaxMessage])
    , windowAccumulator_(AcceptedWindowPhase(acceptedHandle))
{
    SetPeerAddress(peer);
}

TCPPacketSocket::~TCPPacketSocket()
{
    // Read before Shutdown, because Reset gives the handle up and the log line still needs it.
    int handle = Handle();
    Shutdown();
    Brisk::DebugLine("TCPPacketSocket %d closed.\n", handle);
}

bool TCPPacketSocket::Connect(const std::string& host, uint16_t port, bool forceResolve, ConnectStatus* status)
{
    // Cleared on each call and set again only on success. An owner stops calling once it got true:
    // on a busy connection a further call could find the socket not writable and leave this false.
    connected_ = false;
    ConnectStatus ignored;
    ConnectStatus& result = status ? *status : ignored;
    if (connectFailed_ || !IsValid()) {
        result = ConnectStatus::Failed;
        return false;
    }
    if (connectStarted_) {
        // A connect in progress ends by making the socket writable; the timeout of 0 asks without
        // waiting.
        pollfd entry { Handle(), POLLOUT, 0 };
        if (poll(&entry, 1, 0) <= 0) {
            result = ConnectStatus::Pending;
            return false;
        }
        int error = 0;
        socklen_t size = sizeof error;
        // Writable alone does not mean connected, since a refused connect wakes poll as well.
        // SO_ERROR tells the two apart.
        if (getsockopt(Handle(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        // A hang-up can be reported without POLLOUT, so a zero error by itself is not taken as
        // connected.
        if (error == 0 && (entry.revents & POLLOUT)) {
            connected_ = true;
            result = ConnectStatus::Connected;
            return true;
        }
        connectFailed_ = true;
        connectError_ = error;
        result = ConnectStatus::Failed;
        return false;
    }

    bool isName = !host.empty() && std::isalpha(static_cast<unsigned char>(host[0]));
    if (isName || forceResolve) {
        std::optional<uint32_t> address;
        if (options_.resolveInBackground) {
            // This form answers Pending for as long as there is no address. Start is called on
            // each such call, so it has to bear being repeated.
            address = resolver_.Address();
            if (!address) {
                resolver_.Start(host);
                result = ConnectStatus::Pending;
                return false;
            }
        } else if (!(address = HostResolver::ResolveNow(host))) {
            // Neither connectStarted_ nor connectFailed_ is set here, so a later call may try the
            // look-up again.
            result = ConnectStatus::Failed;
            return false;
        }
        return ConnectTo(*address, port, &result);
    }
    in_addr parsed {};
    if (inet_pton(AF_INET, host.c_str(), &parsed) != 1) {
        result = ConnectStatus::Failed;
        return false;
    }
    return ConnectTo(parsed.s_addr, port, &result);
}

bool TCPPacketSocket::ConnectTo(uint32_t address, uint16_t port, ConnectStatus* status)
{
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    // The address is already in network byte order, as inet_pton delivers it; only the port needs
    // converting.
    remote.sin_addr.s_addr = address;
    SetPeerAddress(remote);
    // Set before the attempt, so that the next Connect polls this one and does not start a second.
    connectStarted_ = true;
    if (::connect(Handle(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
        connected_ = true;
        *status = ConnectStatus::Connected;
        return true;
    }
    // An interrupted connect carries on in the background, so it is polled just like one in
    // progress.
    if (errno == EINPROGRESS || errno == EINTR) {
        *status = ConnectStatus::Pending;
        return false;
    }
    // Nothing clears this flag: after a failed attempt a new connection needs a new object.
    connectFailed_ = true;
    connectError_ = errno;
    *status = ConnectStatus::Failed;
    return false;
}

void TCPPacketSocket::Close()
{
    // Stops traffic but keeps the descriptor, so the handle stays valid until Reset.
    if (IsValid())
        ::shutdown(Handle(), SHUT_RDWR);
    connected_ = false;
}

void TCPPacketSocket::Shutdown()
{
    // Passing false drops the blocks unsent: messages still waiting here are not delivered.
    for (int i = 0; i < 101 && !queue_.empty(); ++i)
        FlushQueue(false);
    Close();
    Reset();
}

void TCPPacketSocket::FailConnection(std::string reason)
{
    // The first failure keeps its reason; later ones are often just its consequences.
    if (failed_)
        return;
    failed_ = true;
    endReason_ = std::move(reason);
    if (IsValid())
        ::shutdown(Handle(), SHUT_RDWR);
}

void TCPPacketSocket::OnDisconnect()
{
    connected_ = false;
}

// ---- Receiving ----

int TCPPacketSocket::Receive()
{
    // Cleared before the early return, so that MoreToReceive does not go by an older read.
    lastReceived_ = 0;
    if (!connected_ || failed_)
        return 0;
    ssize_t received = ::recv(Handle(), receiveBuffer_.get(), kReceiveBlock, 0);
    // Saved at once, since the logging calls below may change errno.
    int error = received < 0 ? errno : 0;
    if (received == 0 || (received < 0 && !WouldBlock(error))) {
        if (options_.logReceiveErrors)
            LogReceiveError(error, received);
        // Receive may be called again and again after the close, and the first reason must stay.
        if (endReason_.empty())
            endReason_ = received == 0 ? "the other end closed the connection" : "receiving failed: " + ErrorText(error);
        // What the peer sent before it went is still its message: parse on, a pass
        // per call, until the ring is empty.
        ProcessReceived(nullptr, 0);
        return 0;
    }
    // Would-block is no loss: parsing still runs on bytes left by earlier calls, and the answer 1
    // means the connection lives, not that something came.
    if (received < 0)
        received = 0;
    lastReceived_ = static_cast<size_t>(received);
    ProcessReceived(receiveBuffer_.get(), static_cast<size_t>(received));
    return failed_ ? 0 : 1;
}

void TCPPacketSocket::ProcessReceived(const uint8_t* data, size_t length)
{
    // Reset once per call and not per pass, so the retries below share one allowance of framing
    // steps.
    framingSteps_ = 0;
    if (length > 0 && !ring_.Append(data, length)) {
        // Parse passes may free room; stop when one makes no progress.
        bool appended = false;
        for (int attempt = 0; attempt < 256 && !appended && !failed_; ++attempt) {
            StartParsePass();
            size_t consumed = ParseRing();
            // The same block is offered again from its start, which relies on a refused Append
            // having taken none of it.
            appended = ring_.Append(data, length);
            if (!appended && consumed == 0)
                break;
        }
        if (!appended) {
            // The connection ends here: that must be on record.
            Brisk::AppendLog("socket.log", kRingFullText, true, true);
            Brisk::AppendLog("debug.log", kRingFullText, true, true);
            FailConnection("the receive buffer of " + std::to_string(ring_.Capacity()) + " bytes is full: more arrived than could be handled");
            return;
        }
    }
    if (ring_.UnparsedSize() > 0) {
        StartParsePass();
        ParseRing();
    }
}

void TCPPacketSocket::StartParsePass()
{
    parseStamp_ = ParseClockMs();
    forceParse_ = true;
}

int64_t TCPPacketSocket::ParseClockMs() const
{
    return Brisk::GetCoarseTickMs();
}

bool TCPPacketSocket::TakeForceParse()
{
    // Reading clears the flag, so only the first caller in a pass gets true.
    bool force = forceParse_;
    forceParse_ = false;
    return force;
}

size_t TCPPacketSocket::ParseRing()
{
    // Every pass starts with StartParsePass, whose reading starts the budget.
    size_t total = ring_.UnparsedSize();
    size_t consumed = 0;
    while (consumed < total && !failed_) {
        stepClock_ = ParseClockMs();
        // With a pass begun at 1000 ms, a step at 1010 still runs and one at 1011 waits for the
        // next call.
        if (stepClock_ - parseStamp_ > kParseBudgetMs)
            break;
        size_t step = ParseBytes(ring_.Unparsed(), total - consumed);
        if (step == 0)
            break;
        // Consumed only after the step, because HandlePacket may be working on a pointer into
        // these very bytes.
        ring_.Consume(step);
        consumed += step;
    }
    return consumed;
}

size_t TCPPacketSocket::ParseBytes(uint8_t* data, size_t length)
{
    // The 200th step still runs; the 201st answers 0, which ends the pass with its bytes left in
    // the ring.
    if (length == 0 || ++framingSteps_ > kMaxFramingSteps)
        return 0;

    // Finishes a message begun earlier. For a frame of 100 with 40 body bytes kept, 58 are
    // missing; if 70 bytes are now there, 58 complete the body of 98 and the other 12 start the
    // next frame.
    if (missing_ > 0) {
        size_t take = std::min(length, missing_);
        std::memcpy(assembly_.get() + assembled_, data, take);
        assembled_ += take;
        missing_ -= take;
        if (missing_ == 0) {
            size_t size = assembled_;
            assembled_ = 0;
            HandlePacket(assembly_.get(), size, PacketPosition::Assembled);
        }
        return take;
    }

    size_t used;
    size_t frameLength;
    if (haveSplitByte_) {
        // The kept byte is the low half: 0x2C followed by 0x01 gives 0x012C, a frame of 300 bytes.
        frameLength = splitByte_ | data[0] << 8;
        haveSplitByte_ = false;
        used = 1;
    } else if (length == 1) {
        splitByte_ = data[0];
        haveSplitByte_ = true;
        return 1;
    } else {
        frameLength = data[0] | data[1] << 8;
        used = 2;
    }

    // This must precede the subtraction and copy below: a length under 2 would wrap body around to
    // a huge value, and one above kMaxMessage could overrun assembly_.
    if (frameLength < 2 || frameLength > kMaxMessage) {
        FailConnection("a message claimed a length of " + std::to_string(frameLength) + " bytes (2 to " + std::to_string(kMaxMessage)
                       + " are possible)");
        return used;
    }
    // A bare length carries no message, so it is skipped without a call to HandlePacket.
    if (frameLength == 2) {
        Brisk::DebugLine("Got a packet length of zero or less\n");
        return used;
    }
    size_t body = frameLength - 2;
    size_t rest = length - used;
    if (body <= rest) {
        // A complete message is handed on in place, without a copy. With 10 bytes after the
        // length, a body of 10 is EndsBlock; a body of 6 is MoreFollows and leaves 4 for the next
        // step.
        HandlePacket(data + used, body, rest == body ? PacketPosition::EndsBlock : PacketPosition::MoreFollows);
        return used + body;
    }
    // rest may be 0 when only the length has arrived. It is less than body here, so missing_ ends
    // up at least 1 and the next step continues this message.
    std::memcpy(assembly_.get(), data + used, rest);
    assembled_ = rest;
    missing_ = body - rest;
    return used + rest;
}

void TCPPacketSocket::HandlePacket(uint8_t* message, size_t length, PacketPosition)
{
    SetCurrentPacket(message, length);
}

// ---- Sending ----

bool TCPPacketSocket::SendPacket(BuildPacket& packet)
{
    if (packet.IsBad())
        return false;
    packet.Finish();
    return SendData(packet.Data(), packet.Size());
}

bool TCPPacketSocket::SendData(const uint8_t* data, size_t length)
{
    if (failed_ || !IsValid())
        return false;
    // The first message of a window passes whatever its size, or one above the budget would never
    // go. With 3000 used, 4592 bytes reach exactly 8192 and go out, while 5000 make 8600 and wait.
    bool overBudget = throttling_ && usedBudget_ > 0 && usedBudget_ + static_cast<int64_t>(length) + kSendOverhead > kSendBudget;
    // A waiting queue forces queueing even when budget is left: its front may be the rest of a
    // half-sent message, and bytes put in between would break the peer's framing.
    if (!queue_.empty() || overBudget) {
        if (!options_.queueSends) {
            FailConnection("a message had to wait, and this connection sends without a queue");
            return false;
        }
        return QueueBlock(data, length);
    }
    int64_t sent = SendSome(data, length);
    if (sent < 0)
        return false;
    // Of 1000 bytes with 300 taken, the last 700 are queued. Without a queue the peer would be
    // left with half a frame, so the connection fails.
    if (static_cast<size_t>(sent) < length) {
        if (!options_.queueSends) {
            FailConnection("the socket took only part of a message, and this connection sends without a queue");
            return false;
        }
        return QueueBlock(data + sent, length - static_cast<size_t>(sent));
    }
    return true;
}

int64_t TCPPacketSocket::SendSome(const uint8_t* data, size_t length)
{
    // Without MSG_NOSIGNAL, sending to a closed peer would raise SIGPIPE, which by default ends
    // the process.
    ssize_t sent = ::send(Handle(), data, length, MSG_NOSIGNAL);
    if (sent < 0) {
        if (!WouldBlock(errno)) {
            char line[160];
            const int error = errno;
            std::snprintf(line, sizeof line, "send() failed, error: %d (%s)", error, std::strerror(error));
            Brisk::AppendLog("socket.log", line, false, false);
            FailConnection("sending failed: " + ErrorText(error));
            return -1;
        }
        sent = 0;
    }
    // An attempt that would block costs the 600 as well.
    usedBudget_ += sent + kSendOverhead;
    return sent;
}

bool TCPPacketSocket::QueueBlock(const uint8_t* data, size_t length)
{
    if (queue_.size() >= kMaxQueuedBlocks) {
        FailConnection("the send queue is full: " + std::to_string(queue_.size()) + " messages were waiting to be sent ("
                       + (throttling_ ? "more were sent than the send budget lets out" : "the other end was not taking them in")
                       + ")");
        return false;
    }
    // The bytes are copied, so the caller may reuse its buffer as soon as this returns.
    queue_.emplace_back(data, data + length);
    return true;
}

void TCPPacketSocket::FlushQueue(bool send)
{
    // Tested before a block and not against its size, so the last one may overshoot: at 8000 used,
    // a block of 1000 still goes and brings the total to 9600.
    while (!queue_.empty() && usedBudget_ <= kSendBudget) {
        if (send) {
            std::vector<uint8_t>& block = queue_.front();
            int64_t sent = SendSome(block.data(), block.size());
            if (sent < 0)
                return;
            if (static_cast<size_t>(sent) < block.size()) {
                // The unsent rest stays at the front, keeping the stream in order for the next
                // window.
                block.erase(block.begin(), block.begin() + sent);
                return;
            }
        }
        queue_.pop_front();
    }
}

void TCPPacketSocket::Tick(double elapsedSeconds)
{
    windowAccumulator_ += elapsedSeconds;
    if (windowAccumulator_ <= kSendWindow)
        return;
    usedBudget_ = 0;
    // At most one window opens per call and the surplus is kept: 0.3 s from zero leaves 0.175 s,
    // so the next call opens another at once.
    windowAccumulator_ -= kSendWindow;
    if (!queue_.empty() && !failed_)
        FlushQueue(true);
}

double TCPPacketSocket::NextTickDueIn() const
{
    if (queue_.empty() || failed_)
        return std::numeric_limits<double>::infinity();
    // After a long gap the accumulator may exceed a whole window; the answer is then 0, not
    // negative.
    return std::max(kSendWindow - windowAccumulator_, 0.0);
}
