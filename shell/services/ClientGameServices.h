#pragma once

#include "shell/services/CommunityServices.h"
#include "shell/services/ExitServices.h"
#include "shell/services/NoticeServices.h"
#include "shell/services/PlayerServices.h"
#include "shell/screens/CommunityAnswers.h"
#include "shell/screens/CorporationAnswers.h"

#include <cstdint>
#include <string>

class ChatLine;
class KVClient;
class ScreenHost;

// The client's game services, one object a concern: the player (PlayerServices), the
// server's notices, season, requests and place names (NoticeServices), the way out
// (ExitServices) and the community screens' questions (CommunityServices). Each installs
// itself as the roles of its concern; this owner makes them together for the client's
// life, with the answers that take the community and corporation messages to the
// screens open on the screen host (answered with no screen of theirs open too). The
// few questions the client's own files ask go to the service of their concern.
class ClientGameServices {
public:
    ClientGameServices(KVClient& client, ScreenHost& screens, ChatLine& chat);
    ~ClientGameServices();
    ClientGameServices(const ClientGameServices&) = delete;
    ClientGameServices& operator=(const ClientGameServices&) = delete;

    PlayerServices& Player() { return player_; }
    NoticeServices& Notices() { return notices_; }
    ExitServices& Exit() { return exit_; }
    CommunityServices& Community() { return community_; }
    // The answers to the community and corporation messages.
    CommunityAnswers& Communities() { return communityAnswers_; }
    CorporationAnswers& Corporations() { return corporationAnswers_; }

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
    CommunityAnswers communityAnswers_;
    CorporationAnswers corporationAnswers_;
    PlayerServices player_;
    NoticeServices notices_;
    ExitServices exit_;
    CommunityServices community_;
};
