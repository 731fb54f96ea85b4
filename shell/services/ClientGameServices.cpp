/*
 * Builds the services in member order, which matters because player_ takes corporationAnswers_ and
 * notices_ takes player_, so each follows what it is given.
 */
#include "shell/services/ClientGameServices.h"

ClientGameServices::ClientGameServices(KVClient& client, ScreenHost& screens, ChatLine& chat)
    : communityAnswers_(screens), corporationAnswers_(screens, chat), player_(client, corporationAnswers_), notices_(client, player_),
      exit_(client), community_(client)
{
}

ClientGameServices::~ClientGameServices() = default;

void ClientGameServices::ResetForLogin()
{
    notices_.ResetForLogin();
    player_.ResetForLogin();
}
