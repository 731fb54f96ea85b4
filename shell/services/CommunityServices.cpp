/*
 * Answers the community screens by reading the world, the log-in, the connection and the session's
 * arena through the client at each call. Nothing is cached, so an answer follows the state of that
 * moment. The arena may be absent between sessions, so the methods that use it test it first.
 */
#include "shell/session/WorldHost.h"
#include "shell/services/CommunityServices.h"

#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/session/PlayerCondition.h"

// client_ is declared ahead of the two installers, so it is bound before this object can be
// reached through its slots.
CommunityServices::CommunityServices(KVClient& client)
    : client_(client), whoInstalled_(*this), communityInstalled_(*this)
{
}

bool CommunityServices::IsSpectator() const
{
    return client_.World().IsObserverMode();
}

int32_t CommunityServices::FollowedObjectId() const
{
    return client_.World().SpectatedObjectId();
}

bool CommunityServices::IsSoccerGame() const
{
    return client_.Login().IsSoccerGame();
}

uint32_t CommunityServices::SoccerBallId() const
{
    return client_.World().SoccerBallId();
}

bool CommunityServices::CanHail(int32_t characterId) const
{
    const ArenaView* arena = client_.World().Arena();
    // During a duel only the opponent passes: with opponent 12, character 12 may be hailed and 15
    // may not.
    if (!arena || !arena->Condition().IsDueling())
        return true;
    return arena->Condition().GetDuelOpponent() == characterId;
}

void CommunityServices::OpenCharacterScreen(int32_t characterId, float /*scrollFraction*/)
{
    client_.OpenCharacterProfile(characterId);
}

void CommunityServices::ClearCommAlert()
{
    if (ArenaView* arena = client_.World().Arena())
        arena->Step().SetCommAlert(false);
}

int32_t CommunityServices::GameEndValue() const
{
    return client_.Connection().Modes().accountB;
}

std::string CommunityServices::GalaxyName() const
{
    return client_.Login().GetChosenGalaxyName();
}

void CommunityServices::AddChatLine(const std::string& text)
{
    client_.AddChatLine(text);
}
