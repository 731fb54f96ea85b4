#pragma once

#include <cstdint>
#include <limits>
#include <string>

class TCPPacketSocket;
enum class ConnectStatus;

// Paces the connect attempts of one connection: a time-out lowered frame by frame
// (so a paused or slow program does not give up early) and a spacing of at least
// 200 ms on the millisecond clock between two attempts, so a refused connect is not
// retried every frame. It cannot fail; a frame of negative length counts as 0.
class ConnectPacer {
public:
    static constexpr int64_t kSpacingMs = 200;

    enum class Step {
        Idle, // no attempt runs
        Wait, // the last attempt is less than 200 ms old
        Attempt, // try now; the attempt time is noted
        Expired, // the time-out ran out; the pacer stopped
    };

    // `threshold`: the timer runs while it stays above this many seconds.
    explicit ConnectPacer(double threshold)
        : threshold_(threshold)
    {
    }

    void Start(double seconds) { remaining_ = seconds; }
    void Stop() { remaining_ = -1.0; }
    bool IsRunning() const { return remaining_ > threshold_; }
    double Remaining() const { return remaining_; }

    // Lowers the timer by the frame and says what to do in it.
    Step Advance(double seconds, int64_t nowMs);

    // Starts or polls the connect of `socket` when it exists and is not connected:
    // true once it is up; status tells pending or a hard failure.
    static bool TryConnect(TCPPacketSocket* socket, const std::string& host, int32_t port, ConnectStatus& status);

private:
    double threshold_;
    double remaining_ = -1.0;
    int64_t lastAttemptMs_ = std::numeric_limits<int64_t>::min();
};
