#include "shell/session/ConnectPacer.h"

#include "net/TCPPacketSocket.h"

ConnectPacer::Step ConnectPacer::Advance(double seconds, int64_t nowMs)
{
    if (!IsRunning())
        return Step::Idle;
    if (seconds > 0.0)
        remaining_ -= seconds;
    if (remaining_ <= threshold_) {
        Stop();
        return Step::Expired;
    }
    if (lastAttemptMs_ != std::numeric_limits<int64_t>::min() && nowMs - lastAttemptMs_ < kSpacingMs)
        return Step::Wait;
    lastAttemptMs_ = nowMs;
    return Step::Attempt;
}

bool ConnectPacer::TryConnect(TCPPacketSocket* socket, const std::string& host, int32_t port, ConnectStatus& status)
{
    status = ConnectStatus::Failed;
    if (!socket)
        return false;
    if (socket->IsConnected()) {
        status = ConnectStatus::Connected;
        return true;
    }
    // A port from the galaxy list that no socket can reach fails hard rather than
    // wrapping round to another port.
    if (port <= 0 || port > 0xFFFF)
        return false;
    return socket->Connect(host, uint16_t(port), false, &status);
}
