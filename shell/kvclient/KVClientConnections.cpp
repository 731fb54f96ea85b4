// The client object's game connection to the chosen galaxy: connect attempts paced
// by a 60 s time-out and 200 ms spacing, the game log-in on connect, the replacement
// of a failed connection object. The login-server side is the front end's
// (shell/frontend/FrontEndLoginServer.cpp).
#include "client/dialogs/CleanPollutionWnd.h"
#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "net/ServiceAddresses.h"
#include "platform/FileSystem.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/community/MailDrafts.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/frontend/FrontEnd.h"
#include "shell/kvclient/KVClient.h"
#include "shell/WindowNotOpen.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdio>

void KVClient::InstallConnectionServices()
{
    Brisk::ServiceSlot<LoginWndClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<NewUserWndClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<GalaxyListClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<LoginServerEvents>::Install(frontEnd_.get());
    Brisk::ServiceSlot<GameClient>::Install(this);
    Brisk::ServiceSlot<LoginClient>::Install(this);
    Brisk::ServiceSlot<AccountClient>::Install(this);
    Brisk::ServiceSlot<ClientModes>::Install(this);
    Brisk::ServiceSlot<WatchClient>::Install(this);
    Brisk::ServiceSlot<AssetClient>::Install(this);
    Brisk::ServiceSlot<SpaceClient>::Install(this);
    Brisk::ServiceSlot<CharCreateClient>::Install(characterCreation_.get());
    Brisk::ServiceSlot<RecreateCharClient>::Install(characterCreation_.get());
}

void KVClient::RemoveConnectionServices()
{
    DeleteGameSocket();
    frontEnd_->DeleteLoginSocket();
    Brisk::ServiceSlot<RecreateCharClient>::Remove(characterCreation_.get());
    Brisk::ServiceSlot<CharCreateClient>::Remove(characterCreation_.get());
    Brisk::ServiceSlot<SpaceClient>::Remove(this);
    Brisk::ServiceSlot<AssetClient>::Remove(this);
    Brisk::ServiceSlot<WatchClient>::Remove(this);
    Brisk::ServiceSlot<ClientModes>::Remove(this);
    Brisk::ServiceSlot<AccountClient>::Remove(this);
    Brisk::ServiceSlot<LoginClient>::Remove(this);
    Brisk::ServiceSlot<GameClient>::Remove(this);
    Brisk::ServiceSlot<LoginServerEvents>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<GalaxyListClient>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<NewUserWndClient>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<LoginWndClient>::Remove(frontEnd_.get());
}

void KVClient::SetGalaxyAddress(const std::string& host, int32_t port)
{
    RecreateGameSocket();
    galaxyHost_ = host;
    galaxyPort_ = port;
    gameConnect_.Start(kGameConnectSeconds);
    if (ServerListWnd* list = frontEnd_->GetServerListWnd())
        list->SetEnterReleased(false);
    enterPending_ = true;
}

void KVClient::StepConnections(double seconds)
{
    frontEnd_->StepLoginConnection(seconds);
    StepGameConnect(seconds);
    if (gameConnect_.IsRunning() || !gameConnection_ || !gameConnection_->IsConnected())
        return;
    ClientServerTCPSocket* connection = gameConnection_.get();
    const int64_t started = Brisk::GetTickMs();
    do {
        receiving_ = true;
        const int received = connection->Receive();
        receiving_ = false;
        if (retiredConnection_) {
            retiredConnection_.reset();
            return;
        }
        if (received == 0) {
            // Drops (destroys) the connection through DropGameConnection.
            connection->OnDisconnect();
            return;
        }
    } while (connection->MoreToReceive() && Brisk::GetTickMs() - started < receiveBudgetMs_);
    connection->Tick(seconds);
}

void KVClient::StepGameConnect(double seconds)
{
    switch (gameConnect_.Advance(seconds, Brisk::GetTickMs())) {
    case ConnectPacer::Step::Idle:
    case ConnectPacer::Step::Wait:
        return;
    case ConnectPacer::Step::Expired:
        if (ServerListWnd* list = frontEnd_->GetServerListWnd())
            list->ShowConnectFailure(galaxyPort_);
        frontEnd_->ShowServerConnectFailure(galaxyPort_);
        EndGameConnectAttempt();
        RecreateGameSocket();
        return;
    case ConnectPacer::Step::Attempt:
        break;
    }
    ConnectStatus status = ConnectStatus::Pending;
    if (ConnectPacer::TryConnect(gameConnection_.get(), galaxyHost_, galaxyPort_, status)) {
        SessionRequests::SendGameLogin(
            userName_, password_, uint32_t(gameConnection_->ReceiveBufferSize()), uint32_t(gameConnection_->SendBufferSize()));
        EndGameConnectAttempt();
    } else if (status == ConnectStatus::Failed) {
        RecreateGameSocket();
    }
}

void KVClient::EndGameConnectAttempt()
{
    // The galaxy list's Enter button is released while no connection is up.
    if (ServerListWnd* list = frontEnd_->GetServerListWnd())
        list->SetEnterReleased(!gameConnection_ || !gameConnection_->IsConnected());
    gameConnect_.Stop();
}

void KVClient::DestroyGameConnection()
{
    // The channel refers to the connection: it goes first.
    if (channel_) {
        Brisk::ServiceSlot<RequestChannel>::Remove(channel_.get());
        requestSender_.Detach(channel_.get());
        channel_.reset();
    }
    // An unfinished file goes with its connection: the next one starts afresh.
    if (assetDownload_) {
        Brisk::ServiceSlot<AssetDownload>::Remove(assetDownload_.get());
        assetDownload_.reset();
    }
    if (receiving_)
        retiredConnection_ = std::move(gameConnection_);
    else
        gameConnection_.reset();
    // A new connection logs in unscrambled.
    sessionKeys_ = SessionKeys {};
}

void KVClient::RecreateGameSocket()
{
    DestroyGameConnection();
    gameConnection_ = std::make_unique<ClientServerTCPSocket>();
    ProtocolHandlers::AttachAll(gameConnection_->Dispatcher());
    channel_ = std::make_unique<GameConnectionChannel>(*gameConnection_);
    Brisk::ServiceSlot<RequestChannel>::Install(channel_.get());
    requestSender_.Attach(channel_.get());
    assetDownload_ = std::make_unique<AssetDownload>(Platform::CurrentFolder());
    Brisk::ServiceSlot<AssetDownload>::Install(assetDownload_.get());
}

void KVClient::DeleteGameSocket()
{
    if (gameConnection_)
        gameConnection_->Close();
    DestroyGameConnection();
}

void KVClient::DropGameConnection()
{
    DestroyGameConnection();
}

void KVClient::ShowConnectionFailed()
{
    // The galaxy list, when it was connecting, shows that the connection failed.
    if (ServerListWnd* list = frontEnd_->GetServerListWnd())
        list->OnGameConnectionLost();
}

void KVClient::OpenDatagramSocket(uint16_t localPort, uint32_t playerId)
{
    if (!datagrams_)
        datagrams_ = std::make_unique<ClientServerUDPSocket>();
    const int32_t remotePort = galaxyPort_ + 1;
    if (remotePort <= 0 || remotePort > 0xFFFF || !datagrams_->Open(localPort, galaxyHost_, uint16_t(remotePort))) {
        LogLine("Could not open the datagram socket to " + galaxyHost_);
        return;
    }
    datagrams_->SendHello(playerId);
}

void KVClient::SetCredentials(const std::string& name, const std::string& password)
{
    // What one account typed and chose is not the next one's: the mail drafts with the
    // history of discarded texts (every sent body among them), and the choices of the
    // pollution question, whose "Don't show this again" would spend the next account's
    // credits unasked.
    if (name != userName_) {
        MailDrafts::Program().Reset();
        CleanPollutionWnd::ResetChoices();
    }
    userName_ = name;
    password_ = password;
}
