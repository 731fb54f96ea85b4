// The client's clock against the server's: the round trips of the pings, the server
// clock offset taken from the fastest of them, and the age of server time stamps.
#include "engine/core/Clock.h"
#include "shell/session/GalaxyConnection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLongestRoundTrip = 10.0;
constexpr double kShortestRoundTrip = 1e-9;
constexpr double kLongestLag = 2.5;

} // namespace

void GalaxyConnection::AddPingSample(double seconds, uint32_t serverStamp)
{
    // A round trip the clock cannot have measured tells nothing about the server.
    if (!std::isfinite(seconds) || seconds < 0.0)
        return;
    roundTrips_[size_t(roundTripPosition_)] = float(std::max(std::min(seconds, kLongestRoundTrip), kShortestRoundTrip) / 2.0);
    roundTripPosition_ = (roundTripPosition_ + 1) % kRoundTripRing;
    // 64-bit: a stale stamp can make the "round trip" weeks long.
    const int64_t roundTripMs = int64_t(seconds * 1000.0);
    if (roundTripMs <= minRoundTripMs_) {
        minRoundTripMs_ = int32_t(roundTripMs);
        serverClockOffset_ = int64_t(serverStamp) + roundTripMs / 2 - Brisk::GetTickMs();
    }
    // The minimum creeps up so that later samples can renew an offset that drifted.
    if ((++pingCalls_ & 3) == 1)
        ++minRoundTripMs_;
}

double GalaxyConnection::GetServerTimeLag(uint32_t stamp) const
{
    if (stamp == 0)
        return 0.0;
    const double lag = double(Brisk::GetTickMs() + GetServerClockOffset() - int64_t(stamp)) / 1000.0;
    return std::clamp(lag, 0.0, kLongestLag);
}
