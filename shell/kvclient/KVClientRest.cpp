// When the client object needs its next frame: what the resting front end may sleep
// through and what it must wake for. Every update counts the time it is handed, so a
// frame left out only delays what a timer would do; the answer below is the time until
// the first such thing that shows or sends something, and whatever has work for the
// very next frame answers 0. The sound files' check and the asset requests' turns wait
// for the next frame (a second at most).
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/draw/DrawList.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"

#include <algorithm>

namespace {

// Work of the connection's own for the next frame: received bytes left to hand on.
bool HasReceivedWork(const TCPPacketSocket* connection)
{
    return connection && connection->IsConnected() && connection->MoreToReceive();
}

}  // namespace

double KVClient::NextUpdateDueIn() const
{
    // The world, the start-up (the loading, the intro and their fades) and the fades
    // between the modes move every frame.
    if (world_->Arena() || !frontEndShown_ || !loadingFinished_ || loadingInProgress_ || intro_.IsPlaying() || frameDrawnWhole_
        || LoadingFadeLevel() < 255)
        return 0.0;
    if (splashFade_.IsActive() || screenFade_.IsActive() || screenFadeRequested_ || holdTimer_ > 0.0f || fullScreenToggleRequested_
        || world_->HasDeferredActions())
        return 0.0;
    // A change is repainted over the next draw passes.
    if (!rootDrawList_ || rootDrawList_->HasDirtyCells())
        return 0.0;
    // Connect attempts are polled every frame; the login connection's work for the
    // next frame and received bytes left to hand on are done then.
    if (connection_->IsGalaxyConnectPending() || frontEnd_->HasLoginWorkNow()
        || HasReceivedWork(connection_->GameConnection()))
        return 0.0;

    double due = std::min(rootDrawList_->NextTickDueIn(), frontEnd_->NextLoginDueIn());
    if (connection_->IsGameConnected())
        due = std::min(due, connection_->GameConnection()->NextTickDueIn());
    return due;
}

std::vector<const Socket*> KVClient::SocketsToWatch() const
{
    std::vector<const Socket*> sockets;
    if (frontEnd_->IsLoginServerConnected())
        sockets.push_back(frontEnd_->LoginConnection());
    if (connection_->IsGameConnected())
        sockets.push_back(connection_->GameConnection());
    if (connection_->HasDatagrams())
        sockets.push_back(connection_->Datagrams());
    return sockets;
}
