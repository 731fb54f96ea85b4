#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/LocationNames.h"
#include "protocol/roles/NoticeClient.h"
#include "protocol/roles/RequestClient.h"
#include "protocol/roles/SeasonClient.h"

#include <cstdint>
#include <functional>
#include <string>

class KVClient;
class PlayerServices;

// What the server's notices, the season messages and the request senders ask of the
// client: the notices' texts and the news notice, the object requests' state timer, the
// port notice's re-key, the request senders' flags and times, the season's start and
// alert, and the names of the places the notices speak of. It installs itself as
// NoticeClient, RequestClient, SeasonClient and LocationNames for its life. Without a
// session there is no ship name, no current planet or station (the answers are false);
// without a galaxy a name is empty; without a HUD the mode indicator shows nowhere.
class NoticeServices : public NoticeClient, public RequestClient, public SeasonClient, public LocationNames {
public:
    static constexpr int kStandingsSound = 49;
    static constexpr int kStandingsLevel = 160;
    static constexpr int64_t kStateTimerSeconds = 2;

    // `player` gives the player's own character id (nobody inspects themself).
    NoticeServices(KVClient& client, const PlayerServices& player);
    NoticeServices(const NoticeServices&) = delete;
    NoticeServices& operator=(const NoticeServices&) = delete;

    // The wall clock in seconds; a test may hold it.
    void SetWallClock(std::function<int64_t()> clock) { wallClock_ = std::move(clock); }
    // A new log-in: the season's flags and a pending leave start again.
    void ResetForLogin();
    bool IsStateTimerActive() const;
    const std::string& NoticeText() const { return noticeText_; }
    bool IsLeavePending() const { return leavePending_; }
    // Sound 49 once per log-in, never in spectator view.
    void PlayStandingsSound();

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

private:
    int64_t Now() const;
    void Play(int sound, int level) const;

    KVClient& client_;
    const PlayerServices& player_;
    std::function<int64_t()> wallClock_;
    int stateValue_ = 0;
    int64_t stateSetAt_ = 0;
    std::string noticeText_;
    bool leavePending_ = false;
    int64_t lastFireMs_ = 0;
    int64_t lastCargoAction_ = 0;
    bool seasonStarted_ = false;
    bool seasonAlerted_ = false;
    int64_t seasonStartTime_ = 0;

    Brisk::ScopedService<NoticeClient> noticeInstalled_;
    Brisk::ScopedService<RequestClient> requestInstalled_;
    Brisk::ScopedService<SeasonClient> seasonInstalled_;
    Brisk::ScopedService<LocationNames> namesInstalled_;
};
