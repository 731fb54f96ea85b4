#pragma once

#include "protocol/roles/CommunityScreens.h"

class BlitzSummaryWnd;
class MailWnd;
class PlayerRankings;
class WhoList;

// The community messages' way to the community screens that are open now: each screen
// registers itself while it is open. The client keeps the hub installed as
// CommunityScreens for its life (KeepInstalled), so the rankings, the season clock and
// a summary the server opens are answered with no community screen open; otherwise
// (a test without a client) it is installed while at least one screen is registered.
// A message for a screen of the group that is not open has no effect, except the
// server's summary, which opens its screen. Main thread only; a screen unregisters
// before it is destroyed.
class CommunityScreensHub : public CommunityScreens {
public:
    static CommunityScreensHub& Instance();

    void SetWhoList(WhoList* list);
    void SetMail(MailWnd* mail);
    void SetBlitzSummary(BlitzSummaryWnd* summary);
    void SetRankings(PlayerRankings* rankings);
    // The client holds the installation for its life.
    void KeepInstalled(bool on);
    // A screen forgets itself as it closes.
    void Forget(const void* screen);

    WhoList* GetWhoList() const { return who_; }
    MailWnd* GetMail() const { return mail_; }
    BlitzSummaryWnd* GetBlitzSummary() const { return blitz_; }
    PlayerRankings* GetRankings() const { return rankings_; }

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

    CommunityScreensHub() = default;
    // Installed while any screen is registered, removed with the last.
    void UpdateInstallation();

    WhoList* who_ = nullptr;
    MailWnd* mail_ = nullptr;
    BlitzSummaryWnd* blitz_ = nullptr;
    PlayerRankings* rankings_ = nullptr;
    bool kept_ = false;
};
