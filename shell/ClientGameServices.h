#pragma once

#include "client/SessionExit.h"
#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "protocol/roles/LocationNames.h"
#include "protocol/roles/NoticeClient.h"
#include "protocol/roles/RequestClient.h"
#include "protocol/roles/SeasonClient.h"
#include "screens/community/CommunityClient.h"
#include "screens/community/WhoListClient.h"
#include "screens/player/ColorPickerClient.h"
#include "screens/player/ShipColorAllowance.h"
#include "screens/player/LogOutSession.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KVClient;

// What the game's handlers, records, requests and screens ask of the client object,
// answered from the client, its session and its HUD: the player's character record
// and standing, the server's notices and season, the location names in the notices,
// the request senders' flags and times, the log-out and, while the player is in the
// game world, the ship's parking place and the chat log. The client owns it and it
// installs itself as each of these roles for its life. Without a session the answers
// are those of no session (no ship name, no place, no chat log to write); a call it
// cannot carry out yet is written to "debug.log" as not handled.
class ClientGameServices : public WorldClient,
                           public PlayerStanding,
                           public NoticeClient,
                           public RequestClient,
                           public SeasonClient,
                           public LocationNames,
                           public SessionExit,
                           public LogOutSession,
                           public WhoListClient,
                           public CommunityClient,
                           public ColorPickerClient {
public:
    static constexpr int kStandingsSound = 49;
    static constexpr int kStandingsLevel = 160;
    static constexpr int64_t kStateTimerSeconds = 2;

    explicit ClientGameServices(KVClient& client);
    ~ClientGameServices() override;
    ClientGameServices(const ClientGameServices&) = delete;
    ClientGameServices& operator=(const ClientGameServices&) = delete;

    // The wall clock in seconds; a test may hold it.
    void SetWallClock(std::function<int64_t()> clock) { wallClock_ = std::move(clock); }
    // A new log-in: the once-per-log-in flags start again.
    void ResetForLogin();
    // A galaxy left: the player is nobody's CEO until the next status update.
    void ClearCeoFlag();
    bool IsStateTimerActive() const;
    const std::string& NoticeText() const { return noticeText_; }
    bool IsLeavePending() const { return leavePending_; }
    // Sound 49 once per log-in, never in spectator view.
    void PlayStandingsSound();

    // WorldClient.
    bool IsBlitzkriegGalaxy() const override;
    int32_t GetOwnCharacterId() const override { return ownCharacterId_; }
    int32_t GetServerBuild() const override;
    ClientCharacter* GetPlayerCharacter() override { return &character_; }
    bool GetCorporationLock() const override { return statusFlag_ != 0; }
    bool HasSinglePrimaryWeaponRule() const override { return singlePrimaryWeapon_; }
    void OfferCredits() override;
    // The status update's flag: the player is the CEO of the corporation.
    void SetStatusFlag(uint8_t flag) override;
    bool ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue) override;
    void KeepColonyBytes(const std::vector<uint8_t>& bytes) override { colonyBytes_ = bytes; }
    void SetExtraText(const std::string& text) override { extraText_ = text; }
    const std::string& ExtraText() const { return extraText_; }
    void PlayAlertSound(int kind, float level, int itemCode) override;
    void SetBayDetail(int bay, const std::array<int32_t, 8>& detail) override;
    // The count field of a bay's detail record: the charges left of a compound mine
    // there (0 for a bay outside 0-63 or one no details came for).
    int32_t GetHardwareCharges(int bay) const;
    // The player's own character id from the galaxy's log-in reply; the character
    // record is the player's own, so it carries the id too (colonies, planets and
    // defences compare their owners with it).
    void SetOwnCharacterId(int32_t id)
    {
        ownCharacterId_ = id;
        character_.SetId(id);
    }
    // Stores a name colour asked for, each part kept within 60..225.
    void SetPendingNameColor(int red, int green, int blue);

    // PlayerStanding.
    int CharacterId() const override { return character_.GetId(); }
    int CorporationId() const override { return character_.GetCorporationId(); }
    bool IsAlliedCorporation(int corporationId) const override;
    float Reputation() const override { return character_.GetReputation(); }
    double Credits() const override { return character_.GetCredits(); }
    double BankBalance() const override { return character_.GetBankBalance(); }
    bool HasTimedProtection() const override;
    int ShipTeam() const override;

    // NoticeClient.
    bool MakeNoticeMessage(int code, ChatMessage& message) override;
    void SetStateTimer(int value) override;
    void SetNoticeText(const std::string& text, uint32_t flag) override;
    bool IsShortAlarmOn() const override { return false; }
    bool AllowsLocationNotice() const override { return true; }
    void RekeyFromPortNotice(uint16_t seed) override;

    // RequestClient.
    void SetLeavePending(bool pending) override { leavePending_ = pending; }
    void SetLastFireTime(int64_t tickMs) override { lastFireMs_ = tickMs; }
    void SetLastCargoActionTime(int64_t unixSeconds) override { lastCargoAction_ = unixSeconds; }
    int64_t LastCargoActionTime() const override { return lastCargoAction_; }
    bool CanInspectOtherPlayer(int32_t characterId) const override;
    bool SessionShipName(std::string& name) const override;

    // SeasonClient.
    void ShowModeIndicator(int indicator, const std::string& text) override;
    void MarkSeasonStart() override;
    void PlaySeasonAlert() override;
    void ClearSeasonFlags() override;
    bool IsSeasonStarted() const { return seasonStarted_; }

    // LocationNames.
    std::string SystemName(int32_t systemId) const override;
    std::string PlanetName(int32_t systemId, int32_t planet, int32_t moon) const override;
    bool CurrentPlanet(std::string& typeName, std::string& locationName) const override;
    bool CurrentStationName(std::string& name) const override;

    // SessionExit.
    void RequestLogOut(bool reconnect) override;

    // LogOutSession.
    ShipParking GetParking() const override;
    bool WriteChatLog() override;

    // WhoListClient (ClientGameServicesCommunity.cpp).
    bool IsSpectator() const override;
    int32_t FollowedObjectId() const override;
    bool IsSoccerGame() const override;
    uint32_t SoccerBallId() const override;
    // The client keeps no team-colour or running-game flag yet: neither is set.
    bool UsesTeamColors() const override { return false; }
    bool IsOnTeamInRunningGame() const override { return false; }
    bool CanHail(int32_t characterId) const override;
    void OpenCharacterScreen(int32_t characterId, float scrollFraction) override;
    void ClearCommAlert() override;

    // CommunityClient (ClientGameServicesCommunity.cpp).
    std::string GalaxyName() const override;
    int32_t GameEndValue() const override;
    void AddChatLine(const std::string& text) override;
    // What the player holds towards a custom ship colour. No message the client reads
    // carries the ship-colour credits or the free ship-colour period, so both count as
    // none: a colour needs the tokens for it, and every change asks its price first.
    // The tokens are the balance the store's answers last gave the player's record.
    ShipColorAllowance ShipColor() const { return ShipColorAllowance {.credits = 0, .tokens = character_.GetTokenBalance(), .freeSeconds = 0}; }
    // ColorPickerClient.
    bool IsShipColorChangeFree() const override { return ShipColor().IsFree(); }
    bool IsNameColorPending() const override { return hasPendingColor_; }
    void SetPendingNameColor(uint8_t red, uint8_t green, uint8_t blue) override;

private:
    int64_t Now() const;
    void Play(int sound, int level) const;

    KVClient& client_;
    std::function<int64_t()> wallClock_;
    ClientCharacter character_;
    int32_t ownCharacterId_ = -1;
    uint8_t statusFlag_ = 0;
    // No message sets it yet; it is cleared with the player's state.
    bool singlePrimaryWeapon_ = false;
    std::vector<uint8_t> colonyBytes_;
    std::string extraText_;
    std::array<std::array<int32_t, 8>, 64> bayDetails_{};
    bool hasPendingColor_ = false;
    uint8_t pendingColor_[3] = {0, 0, 0};
    int stateValue_ = 0;
    int64_t stateSetAt_ = 0;
    std::string noticeText_;
    bool leavePending_ = false;
    int64_t lastFireMs_ = 0;
    int64_t lastCargoAction_ = 0;
    bool seasonStarted_ = false;
    bool seasonAlerted_ = false;
    int64_t seasonStartTime_ = 0;
    std::array<int64_t, 2> lastAlert_{{-3, -3}};

    Brisk::ScopedService<WorldClient> worldInstalled_;
    Brisk::ScopedService<PlayerStanding> standingInstalled_;
    Brisk::ScopedService<NoticeClient> noticeInstalled_;
    Brisk::ScopedService<RequestClient> requestInstalled_;
    Brisk::ScopedService<SeasonClient> seasonInstalled_;
    Brisk::ScopedService<LocationNames> namesInstalled_;
    Brisk::ScopedService<SessionExit> exitInstalled_;
    Brisk::ScopedService<LogOutSession> logOutInstalled_;
    Brisk::ScopedService<WhoListClient> whoInstalled_;
    Brisk::ScopedService<CommunityClient> communityInstalled_;
    Brisk::ScopedService<ColorPickerClient> colorInstalled_;
};
