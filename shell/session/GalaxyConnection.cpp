// The game connection to the chosen galaxy: connect attempts paced by a 60 s time-out
// and 200 ms spacing, the game log-in on connect, the replacement of a failed
// connection object, the data received each frame within its time, and the datagram
// socket beside it.
#include "shell/session/GalaxyConnection.h"

#include "client/sound/SoundFileTable.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "platform/files/FileSystem.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/GameConnectionChannel.h"
#include "protocol/requests/SessionRequests.h"
#include "shell/services/AssetDownloadQueue.h"

GalaxyConnection::GalaxyConnection(
    ClientOptions& options, const std::string& userName, const std::string& password, Hooks hooks)
    : options_(options), hooks_(std::move(hooks)), userName_(userName), password_(password), assetQueue_(std::make_unique<AssetDownloadQueue>())
{
    std::vector<std::string> soundNames;
    // Ids without a file give an empty name and are skipped; StepAssetDownloads later checks the
    // others on disk.
    for (int id = 0; id < SoundFileTable::kCount; ++id) {
        std::string name = SoundFileTable::FileFor(id);
        if (!name.empty())
            soundNames.push_back(std::move(name));
    }
    assetQueue_->SetKnownNames(std::move(soundNames));
}

GalaxyConnection::~GalaxyConnection()
{
    // Needs requestSender_ and the service slots, from which it takes the channel and the
    // download, so it runs before the members are destroyed.
    DeleteGameSocket();
    datagrams_.reset();
}

void GalaxyConnection::SetGalaxyAddress(const std::string& host, int32_t port)
{
    // The attempts need an object that is not connected yet. Nothing connects here: Step makes the
    // first attempt once the pacer below is started.
    RecreateGameSocket();
    galaxyHost_ = host;
    galaxyPort_ = port;
    gameConnect_.Start(kGameConnectSeconds);
    if (hooks_.enterReleased)
        hooks_.enterReleased(false);
    enterPending_ = true;
}

void GalaxyConnection::Step(double seconds)
{
    // Goes first: a connect that comes up in this call stops the pacer, so the test below passes
    // and data is received in the same frame.
    StepGameConnect(seconds);
    if (gameConnect_.IsRunning() || !gameConnection_ || !gameConnection_->IsConnected())
        return;
    ClientServerTCPSocket* connection = gameConnection_.get();
    const int64_t started = Brisk::GetTickMs();
    // The time is checked after each receive, so a connected frame receives at least once even
    // with a budget of 0.
    do {
        receiving_ = true;
        const int received = connection->Receive();
        receiving_ = false;
        // Set when a handler dropped or replaced the connection during Receive. `connection` is
        // then no longer the current one, so the frame ends before MoreToReceive or Tick could use
        // it.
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

void GalaxyConnection::StepGameConnect(double seconds)
{
    switch (gameConnect_.Advance(seconds, Brisk::GetTickMs())) {
    case ConnectPacer::Step::Idle:
    case ConnectPacer::Step::Wait:
        return;
    case ConnectPacer::Step::Expired:
        if (hooks_.connectFailed)
            hooks_.connectFailed(galaxyPort_);
        // Runs while the old object is still there and not connected, which releases the Enter
        // button; the new object then waits for the next SetGalaxyAddress.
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
        // The pacer keeps running, so a refused connect is tried again on the new object, at the
        // pacer's spacing, until the 60 s are used up. A pending one keeps its object and is
        // polled by the next attempt.
        RecreateGameSocket();
    }
}

// Ends an attempt either way: IsGameConnected tells a success, which keeps the button held, from a
// time-out, which releases it.
void GalaxyConnection::EndGameConnectAttempt()
{
    // The galaxy list's Enter button is released while no connection is up.
    if (hooks_.enterReleased)
        hooks_.enterReleased(!IsGameConnected());
    gameConnect_.Stop();
}

bool GalaxyConnection::IsGameConnected() const
{
    return gameConnection_ && gameConnection_->IsConnected();
}

// Takes down what belongs to one connection. The channel and the download leave their service
// slots before they are freed, so no slot keeps a dangling pointer; parts that are null are
// skipped, so it may run with no connection.
void GalaxyConnection::DestroyGameConnection()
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

// Replaces the connection with an unconnected one and rebuilds what hangs on it: the handlers, the
// channel and the download. The address, the pacer and the datagram socket stay as they are.
void GalaxyConnection::RecreateGameSocket()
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

// Unlike RecreateGameSocket it closes the connection first and makes no new one, so
// GameConnection() is null afterwards.
void GalaxyConnection::DeleteGameSocket()
{
    if (gameConnection_)
        gameConnection_->Close();
    DestroyGameConnection();
}

void GalaxyConnection::DropGameConnection()
{
    DestroyGameConnection();
}

void GalaxyConnection::ShowConnectionFailed()
{
    if (hooks_.connectionLost)
        hooks_.connectionLost();
}

InSpaceSession* GalaxyConnection::GetInSpaceSession()
{
    return hooks_.inSpaceSession ? hooks_.inSpaceSession() : nullptr;
}

void GalaxyConnection::MakeDatagramSocket()
{
    datagrams_ = std::make_unique<ClientServerUDPSocket>();
}

void GalaxyConnection::CloseDatagramSocket()
{
    datagrams_.reset();
}

// Asks more than Datagrams() does: the object MakeDatagramSocket creates exists but is still
// closed.
bool GalaxyConnection::HasDatagrams() const
{
    return datagrams_ && datagrams_->IsValid();
}

bool GalaxyConnection::OpenDatagramSocket(uint16_t localPort, uint32_t playerId)
{
    if (!datagrams_)
        datagrams_ = std::make_unique<ClientServerUDPSocket>();
    // Worked out in 32 bits so the range test comes before the cast: 7797 gives 7798, while 65535
    // gives 65536, which is refused instead of wrapping to port 0.
    const int32_t remotePort = galaxyPort_ + 1;
    if (remotePort <= 0 || remotePort > 0xFFFF || !datagrams_->Open(localPort, galaxyHost_, uint16_t(remotePort)))
        return false;
    datagrams_->SendHello(playerId);
    return true;
}
