#pragma once

#include "shell/CommunityServices.h"
#include "shell/ExitServices.h"
#include "shell/NoticeServices.h"
#include "shell/PlayerServices.h"

#include <cstdint>
#include <string>

class CommunityScreensHub;
class CorporationScreensHub;
class KVClient;

// The client's game services, one object a concern: the player (PlayerServices), the
// server's notices, season, requests and place names (NoticeServices), the way out
// (ExitServices) and the community screens' questions (CommunityServices). Each installs
// itself as the roles of its concern; this owner makes them together for the client's
// life, keeps the community and corporation screen hubs installed meanwhile (their
// messages are answered with no screen of theirs open) and clears the CEO flag at the
// end. The few questions the client's own files ask go to the service of their concern.
class ClientGameServices {
public:
    explicit ClientGameServices(KVClient& client);
    ~ClientGameServices();
    ClientGameServices(const ClientGameServices&) = delete;
    ClientGameServices& operator=(const ClientGameServices&) = delete;

    PlayerServices& Player() { return player_; }
    NoticeServices& Notices() { return notices_; }
    ExitServices& Exit() { return exit_; }
    CommunityServices& Community() { return community_; }

    // A new log-in: the once-per-log-in flags start again.
    void ResetForLogin();

    // The client's own questions.
    void ClearCeoFlag() { player_.ClearCeoFlag(); }
    ClientCharacter* GetPlayerCharacter() { return player_.GetPlayerCharacter(); }
    int32_t GetOwnCharacterId() const { return player_.GetOwnCharacterId(); }
    void SetOwnCharacterId(int32_t id) { player_.SetOwnCharacterId(id); }
    ShipColorAllowance ShipColor() const { return player_.ShipColor(); }
    int32_t GetHardwareCharges(int bay) const { return player_.GetHardwareCharges(bay); }
    void SetStateTimer(int value) { notices_.SetStateTimer(value); }
    bool IsStateTimerActive() const { return notices_.IsStateTimerActive(); }
    const std::string& NoticeText() const { return notices_.NoticeText(); }
    void SetNoticeText(const std::string& text, uint32_t flag) { notices_.SetNoticeText(text, flag); }
    ShipParking GetParking() const { return exit_.GetParking(); }

private:
    CommunityScreensHub& communityScreens_;
    CorporationScreensHub& corporationScreens_;
    PlayerServices player_;
    NoticeServices notices_;
    ExitServices exit_;
    CommunityServices community_;
};
