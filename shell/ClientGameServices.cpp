#include "shell/ClientGameServices.h"

#include "screens/community/CommunityScreensHub.h"
#include "screens/corporation/CorporationScreensHub.h"

ClientGameServices::ClientGameServices(KVClient& client)
    : communityScreens_(CommunityScreensHub::Instance()), corporationScreens_(CorporationScreensHub::Instance()),
      player_(client, corporationScreens_), notices_(client, player_), exit_(client), community_(client)
{
    // The rankings, the season clock, the server's summary and the corporation messages
    // are answered with no community or corporation screen open.
    communityScreens_.KeepInstalled(true);
    corporationScreens_.KeepInstalled(true);
}

ClientGameServices::~ClientGameServices()
{
    corporationScreens_.SetCeoFlag(false);
    corporationScreens_.KeepInstalled(false);
    communityScreens_.KeepInstalled(false);
}

void ClientGameServices::ResetForLogin()
{
    notices_.ResetForLogin();
    player_.ResetForLogin();
}
