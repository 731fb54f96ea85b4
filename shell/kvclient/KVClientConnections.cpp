// The client object's side of its connections: the roles it installs (the log-in's
// among them, shell/session/GalaxyLogin) and the connections stepped each frame. The login-server side is the front end's
// (shell/frontend/FrontEndLoginServer.cpp).
#include "engine/core/ServiceSlot.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/frontend/FrontEnd.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"

// Four objects fill all the roles here, and frontEnd_ and connection_ each take several. The slots
// get plain pointers while the members keep ownership, so RemoveConnectionServices() has to run
// before those objects are destroyed.
void KVClient::InstallConnectionServices()
{
    Brisk::ServiceSlot<LoginWndClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<NewUserWndClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<GalaxyListClient>::Install(frontEnd_.get());
    Brisk::ServiceSlot<LoginServerEvents>::Install(frontEnd_.get());
    Brisk::ServiceSlot<GameClient>::Install(connection_.get());
    Brisk::ServiceSlot<LoginClient>::Install(login_.get());
    Brisk::ServiceSlot<AccountClient>::Install(connection_.get());
    Brisk::ServiceSlot<ClientModes>::Install(connection_.get());
    Brisk::ServiceSlot<AssetClient>::Install(connection_.get());
    Brisk::ServiceSlot<CharCreateClient>::Install(characterCreation_.get());
    Brisk::ServiceSlot<RecreateCharClient>::Install(characterCreation_.get());
}

void KVClient::RemoveConnectionServices()
{
    // Both sockets go first, while the roles are still installed, so anything the teardown reports
    // can still find its receiver. The roles then come out in the exact reverse of their
    // installation, each naming the object that was put in.
    connection_->DeleteGameSocket();
    frontEnd_->DeleteLoginSocket();
    Brisk::ServiceSlot<RecreateCharClient>::Remove(characterCreation_.get());
    Brisk::ServiceSlot<CharCreateClient>::Remove(characterCreation_.get());
    Brisk::ServiceSlot<AssetClient>::Remove(connection_.get());
    Brisk::ServiceSlot<ClientModes>::Remove(connection_.get());
    Brisk::ServiceSlot<AccountClient>::Remove(connection_.get());
    Brisk::ServiceSlot<LoginClient>::Remove(login_.get());
    Brisk::ServiceSlot<GameClient>::Remove(connection_.get());
    Brisk::ServiceSlot<LoginServerEvents>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<GalaxyListClient>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<NewUserWndClient>::Remove(frontEnd_.get());
    Brisk::ServiceSlot<LoginWndClient>::Remove(frontEnd_.get());
}

// Steps the login connection before the game connection, giving both the same elapsed seconds.
// Neither pointer is tested, so both objects must exist by the first frame.
void KVClient::StepConnections(double seconds)
{
    frontEnd_->StepLoginConnection(seconds);
    connection_->Step(seconds);
}
