// The client object's side of its connections: the roles it installs, the galaxy
// chosen in the front end handed to the game connection (shell/session/), the connect
// failure told in the open front-end window and the account's credentials. The
// login-server side is KVClientLoginServer.cpp.
#include "client/dialogs/CleanPollutionWnd.h"
#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/ServiceSlot.h"
#include "net/ServiceAddresses.h"
#include "screens/community/MailDrafts.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/WindowNotOpen.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdio>

namespace {

using ServiceAddresses::kSupportEmail;
using ServiceAddresses::kSupportPage;

} // namespace

void KVClient::InstallConnectionServices()
{
    Brisk::ServiceSlot<LoginWndClient>::Install(this);
    Brisk::ServiceSlot<NewUserWndClient>::Install(this);
    Brisk::ServiceSlot<GalaxyListClient>::Install(this);
    Brisk::ServiceSlot<LoginServerEvents>::Install(this);
    Brisk::ServiceSlot<GameClient>::Install(connection_.get());
    Brisk::ServiceSlot<LoginClient>::Install(this);
    Brisk::ServiceSlot<AccountClient>::Install(connection_.get());
    Brisk::ServiceSlot<ClientModes>::Install(connection_.get());
    Brisk::ServiceSlot<AssetClient>::Install(connection_.get());
    Brisk::ServiceSlot<CharCreateClient>::Install(this);
    Brisk::ServiceSlot<RecreateCharClient>::Install(this);
}

void KVClient::RemoveConnectionServices()
{
    connection_->DeleteGameSocket();
    DeleteLoginSocket();
    Brisk::ServiceSlot<RecreateCharClient>::Remove(this);
    Brisk::ServiceSlot<CharCreateClient>::Remove(this);
    Brisk::ServiceSlot<AssetClient>::Remove(connection_.get());
    Brisk::ServiceSlot<ClientModes>::Remove(connection_.get());
    Brisk::ServiceSlot<AccountClient>::Remove(connection_.get());
    Brisk::ServiceSlot<LoginClient>::Remove(this);
    Brisk::ServiceSlot<GameClient>::Remove(connection_.get());
    Brisk::ServiceSlot<LoginServerEvents>::Remove(this);
    Brisk::ServiceSlot<GalaxyListClient>::Remove(this);
    Brisk::ServiceSlot<NewUserWndClient>::Remove(this);
    Brisk::ServiceSlot<LoginWndClient>::Remove(this);
}

void KVClient::ConnectToGalaxy(const std::string& host, int32_t port, const ChosenGalaxy& galaxy)
{
    connection_->SetGalaxyAddress(host, port);
    chosenGalaxy_ = galaxy;
}

void KVClient::StepConnections(double seconds)
{
    StepLoginConnection(seconds);
    connection_->Step(seconds);
}

bool KVClient::IsGalaxyConnectPending() const
{
    return connection_->IsGalaxyConnectPending();
}

void KVClient::ShowServerConnectFailure(int32_t port)
{
    char text[512];
    std::snprintf(text, sizeof text,
        "Could not connect to the Wharfhold server. The server may be down temporarily, or you may need to open port %d "
        "on your firewall settings, in the control panel or in your security software. For help, visit %s or write to "
        "%s.",
        int(port), kSupportPage, kSupportEmail);
    if (loginWnd_) {
        loginWnd_->SetMessage(text);
        loginWnd_->GetEnterButton()->SetSelected(false);
        loginWnd_->SetAttemptCount(0);
    } else if (newUserWnd_) {
        // The new-account window stands in for the log-in window and tells the same.
        newUserWnd_->ShowConnectFailure(text);
    } else if (serverListWnd_) {
        // The info text releases the Enter button.
        serverListWnd_->SetInfoText(text);
        serverListWnd_->Refresh();
    } else {
        LogWindowNotOpen("ServerListWnd", "ShowInfoText", text);
    }
}

void KVClient::OpenDatagramSocket(uint16_t localPort, uint32_t playerId)
{
    if (!connection_->OpenDatagramSocket(localPort, playerId))
        LogLine("Could not open the datagram socket to " + connection_->GalaxyHost());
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
