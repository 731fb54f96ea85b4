#pragma once

#include "engine/core/ServiceSlot.h"
#include "screens/community/CommunityClient.h"
#include "screens/community/WhoListClient.h"

#include <cstdint>
#include <string>

class KVClient;

// The community screens' questions to the client: the spectator's state for the who
// list, whom the player may hail, the character screen and the comm alert the list
// hands up, and the galaxy's name, a chat-bar line and the game-end value for the
// rankings and the corporation results. It installs itself as WhoListClient and
// CommunityClient for its life. Outside a duel anyone may be hailed; without a session
// clearing the comm alert does nothing; the team-colour and running-game flags are
// not kept yet and answer false.
class CommunityServices : public WhoListClient, public CommunityClient {
public:
    explicit CommunityServices(KVClient& client);
    CommunityServices(const CommunityServices&) = delete;
    CommunityServices& operator=(const CommunityServices&) = delete;

    // WhoListClient.
    bool IsSpectator() const override;
    int32_t FollowedObjectId() const override;
    bool IsSoccerGame() const override;
    uint32_t SoccerBallId() const override;
    bool UsesTeamColors() const override { return false; }
    bool IsOnTeamInRunningGame() const override { return false; }
    bool CanHail(int32_t characterId) const override;
    void OpenCharacterScreen(int32_t characterId, float scrollFraction) override;
    void ClearCommAlert() override;

    // CommunityClient.
    std::string GalaxyName() const override;
    int32_t GameEndValue() const override;
    void AddChatLine(const std::string& text) override;

private:
    KVClient& client_;

    Brisk::ScopedService<WhoListClient> whoInstalled_;
    Brisk::ScopedService<CommunityClient> communityInstalled_;
};
