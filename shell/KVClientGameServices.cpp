// What the session messages ask of the client object beyond the log-in: account,
// view, spectator and staff modes, server-kept options and downloaded assets. These
// belong to the client's game services, which the program does not have yet: each
// call is logged as not handled and queries answer as the role states for no client.
#include "engine/core/ServiceSlot.h"
#include "shell/KVClient.h"

namespace {

void NotHandled(const char* call)
{
    Brisk::LogNotHandled("KVClient game services", call);
}

} // namespace

void KVClient::SetAccountValues(int32_t /*a*/, int32_t /*b*/, bool /*flag*/)
{
    NotHandled("SetAccountValues");
}

void KVClient::SetMonthlyRankings(bool /*on*/)
{
    NotHandled("SetMonthlyRankings");
}

void KVClient::SetViewModeFlag()
{
    NotHandled("SetViewModeFlag");
}

void KVClient::SetViewMode(int /*mode*/)
{
    NotHandled("SetViewMode");
}

uint32_t KVClient::SoccerBallId() const
{
    NotHandled("SoccerBallId");
    return 0;
}

void KVClient::SetServerOption(bool /*on*/)
{
    NotHandled("SetServerOption");
}

void KVClient::SetStaffMode(bool /*on*/)
{
    NotHandled("SetStaffMode");
}

void KVClient::SetSecondModeOption(bool /*on*/)
{
    NotHandled("SetSecondModeOption");
}

void KVClient::SetGalaxyFlags(bool /*flag*/, bool /*option*/)
{
    NotHandled("SetGalaxyFlags");
}
