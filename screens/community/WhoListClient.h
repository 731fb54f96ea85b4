#pragma once

#include <cstdint>

// What the who-is-online list asks of the client object: the spectator's state (the
// flag, the object followed, a ball game and its ball), the team-battle flags that
// colour and filter the rows, whom the player may hail, and the two actions the list
// hands up (the player's character screen, the comm alert). The client installs it
// for its life. With none installed the player is no spectator, follows nothing, plays
// no ball game, may hail anyone, and the two actions are logged as not handled.
class WhoListClient {
public:
    virtual bool IsSpectator() const = 0;
    // The object the player spectates; 0 or less for none.
    virtual int32_t FollowedObjectId() const = 0;
    virtual bool IsSoccerGame() const = 0;
    virtual uint32_t SoccerBallId() const = 0;
    virtual bool UsesTeamColors() const = 0;
    virtual bool IsOnTeamInRunningGame() const = 0;
    // During a duel only the duel partner; otherwise anyone.
    virtual bool CanHail(int32_t characterId) const = 0;
    virtual void OpenCharacterScreen(int32_t characterId, float scrollFraction) = 0;
    virtual void ClearCommAlert() = 0;

protected:
    ~WhoListClient() = default;
};
