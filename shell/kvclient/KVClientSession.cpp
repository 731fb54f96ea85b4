// The galaxy editor's switch: only a moderator's reaches the session the world holds
// (shell/session/WorldHost, which samples the controls and sends what they wrote).
#include "game/records/ClientCharacter.h"
#include "shell/ClientGameServices.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/WorldHost.h"
#include "space/arena/ArenaView.h"
#include "space/arena/GalaxyEditor.h"

bool KVClient::MayEditGalaxy() const
{
    constexpr int32_t kModeratorBadge = 8;
    const ClientCharacter* character = gameServices_ ? gameServices_->GetPlayerCharacter() : nullptr;
    return connection_->IsStaffAccount() || (character && (character->GetBadges() & kModeratorBadge) != 0);
}

void KVClient::SetGalaxyEditMode(bool on)
{
    if (on == galaxyEditing_)
        return;
    // The server decides what an edit does; the switch only changes what this client
    // sends, and only a moderator's reaches the session.
    if (on && !MayEditGalaxy())
        return;
    galaxyEditing_ = on;
    if (world_->Arena())
        world_->Arena()->Editor().SetEditMode(on);
}

