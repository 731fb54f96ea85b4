/*
 * Looks the character up anew on every call, so no credits figure goes stale.
 */
#include "screens/port/PortScreenSetup.h"

#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"

int32_t PlayerCreditsOf(WorldClient& world)
{
    const ClientCharacter* player = world.GetPlayerCharacter();
    return player ? player->GetCredits() : 0;
}
