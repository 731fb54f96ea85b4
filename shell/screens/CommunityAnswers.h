#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/CommunityScreens.h"

class ScreenHost;

// The community messages' way to the open community screens: the rankings and the
// season clock to the open rankings, the who-is-online lists and the spectating state
// to the open who list, the mail messages to the open mail screen and the team-battle
// summary to the open summary, each found on the screen host by its kind. A message
// for a screen that is not open changes nothing, except the server's summary with its
// open flag, which opens the summary screen for a minute. The client keeps one
// installed as CommunityScreens for its life. Main thread only.
class CommunityAnswers final : public CommunityScreens {
public:
    explicit CommunityAnswers(ScreenHost& screens);
    CommunityAnswers(const CommunityAnswers&) = delete;
    CommunityAnswers& operator=(const CommunityAnswers&) = delete;

    void ShowRankings(const Rankings& rankings) override;
    void ShowWhoList(const std::vector<WhoEntry>& entries) override;
    void ShowSpectatingState(uint32_t objectId, uint32_t state) override;
    void UpdateSeasonClock(const SeasonClock& clock) override;
    void RequestInbox() override;
    void ShowInbox(const std::vector<Mail>& mails) override;
    void ShowMailSendResult(uint8_t result) override;
    void ShowBlitzSummary(bool open, const BlitzSummary& summary) override;

private:
    static constexpr double kServerDisplaySeconds = 60.0;

    ScreenHost& screens_;
    Brisk::ScopedService<CommunityScreens> installed_;
};
