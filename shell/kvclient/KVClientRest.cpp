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
    if (arena_ || !frontEndShown_ || !loadingFinished_ || loadingInProgress_ || intro_.IsPlaying() || frameDrawnWhole_
        || LoadingFadeLevel() < 255)
        return 0.0;
    if (splashFade_.IsActive() || screenFade_.IsActive() || screenFadeRequested_ || holdTimer_ > 0.0f || fullScreenToggleRequested_
        || deferredLeave_ || deferredReturn_)
        return 0.0;
    // A change is repainted over the next draw passes.
    if (!rootDrawList_ || rootDrawList_->HasDirtyCells())
        return 0.0;
    // Connect attempts are polled every frame.
    if (loginConnect_.IsRunning() || connection_->IsGalaxyConnectPending())
        return 0.0;
    // A login connection that was up and dropped is made again by the next update
    // (not under the log-in window), and a log-in waiting to be resent goes then.
    const bool loginUp = IsLoginServerConnected();
    if (loginConnection_ && loginWasUp_ && !loginUp && !loginWnd_)
        return 0.0;
    if (loginResend_ && loginUp && !loginConnection_->LoginSent())
        return 0.0;
    if (HasReceivedWork(loginConnection_.get()) || HasReceivedWork(connection_->GameConnection()))
        return 0.0;

    double due = rootDrawList_->NextTickDueIn();
    if (loginResend_)
        due = std::min(due, std::max(loginResendLeft_, 0.0));
    if (loginUp) {
        // The wait for the server's answer runs only while the connection is up.
        if (loginAnswerLeft_ > 0.0)
            due = std::min(due, loginAnswerLeft_);
        due = std::min(due, loginConnection_->NextTickDueIn());
    }
    if (connection_->IsGameConnected())
        due = std::min(due, connection_->GameConnection()->NextTickDueIn());
    return due;
}

std::vector<const Socket*> KVClient::SocketsToWatch() const
{
    std::vector<const Socket*> sockets;
    if (IsLoginServerConnected())
        sockets.push_back(loginConnection_.get());
    if (connection_->IsGameConnected())
        sockets.push_back(connection_->GameConnection());
    if (connection_->HasDatagrams())
        sockets.push_back(connection_->Datagrams());
    return sockets;
}
