// The community screens' questions to the client: the spectator's state for the who
// list, whom the player may hail, and the actions the list hands up.
#include "shell/ClientGameServices.h"

#include "engine/core/ServiceSlot.h"
#include "shell/kvclient/KVClient.h"
#include "space/arena/ArenaView.h"

bool ClientGameServices::IsSpectator() const
{
    return client_.IsObserverMode();
}

int32_t ClientGameServices::FollowedObjectId() const
{
    return client_.SpectatedObjectId();
}

bool ClientGameServices::IsSoccerGame() const
{
    return client_.IsSoccerGame();
}

uint32_t ClientGameServices::SoccerBallId() const
{
    return client_.SoccerBallId();
}

bool ClientGameServices::CanHail(int32_t characterId) const
{
    const ArenaView* arena = client_.Arena();
    if (!arena || !arena->IsDueling())
        return true;
    return arena->GetDuelOpponent() == characterId;
}

void ClientGameServices::OpenCharacterScreen(int32_t characterId, float /*scrollFraction*/)
{
    client_.OpenCharacterProfile(characterId);
}

void ClientGameServices::ClearCommAlert()
{
    if (ArenaView* arena = client_.Arena())
        arena->SetCommAlert(false);
}

int32_t ClientGameServices::GameEndValue() const
{
    return client_.Modes().accountB;
}

std::string ClientGameServices::GalaxyName() const
{
    return client_.GetChosenGalaxyName();
}

void ClientGameServices::AddChatLine(const std::string& text)
{
    client_.AddChatLine(text);
}
