// The client object's side of its connections: the roles it installs, the galaxy
// chosen in the front end handed to the game connection (shell/session/) and the
// account's credentials. The login-server side is the front end's
// (shell/frontend/FrontEndLoginServer.cpp).
#include "client/dialogs/CleanPollutionWnd.h"
#include "engine/core/ServiceSlot.h"
#include "screens/community/MailDrafts.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/frontend/FrontEnd.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"

void KVClient::InstallConnectionServices()
{
    Brisk::ServiceSlot<LoginWndClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<NewUserWndClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<GalaxyListClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<LoginServerEvents>::Install(frontEnd_.get());
    Brisk::ServiceSlot<GameClient>::Install(connection_.get());
    Brisk::ServiceSlot<LoginClient>::Install(this);
    Brisk::ServiceSlot<AccountClient>::Install(connection_.get());
    Brisk::ServiceSlot<ClientModes>::Install(connection_.get());
    Brisk::ServiceSlot<AssetClient>::Install(connection_.get());
    Brisk::ServiceSlot<CharCreateClient>::Install(characterCreation_.get());
    Brisk::ServiceSlot<RecreateCharClient>::Install(characterCreation_.get());
}

void KVClient::RemoveConnectionServices()
{
    connection_->DeleteGameSocket();
    frontEnd_->DeleteLoginSocket();
    Brisk::ServiceSlot<RecreateCharClient>::Remove(characterCreation_.get());
    Brisk::ServiceSlot<CharCreateClient>::Remove(characterCreation_.get());
    Brisk::ServiceSlot<AssetClient>::Remove(connection_.get());
    Brisk::ServiceSlot<ClientModes>::Remove(connection_.get());
    Brisk::ServiceSlot<AccountClient>::Remove(connection_.get());
    Brisk::ServiceSlot<LoginClient>::Remove(this);
    Brisk::ServiceSlot<GameClient>::Remove(connection_.get());
    Brisk::ServiceSlot<LoginServerEvents>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<GalaxyListClient>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<NewUserWndClient>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<LoginWndClient>::Remove(frontEnd_.get());
}

void KVClient::StepConnections(double seconds)
{
    frontEnd_->StepLoginConnection(seconds);
    connection_->Step(seconds);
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
