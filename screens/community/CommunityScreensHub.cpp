/*
 * Passes community messages on to whichever screens are registered, and drops those whose screen
 * is absent. The setters, KeepInstalled and Forget all end in UpdateInstallation, which decides
 * from the current pointers and the kept flag whether the hub stays installed as the service. The
 * pointers do not own their screens, so a screen has to call Forget before it goes away.
 */
#include "screens/community/CommunityScreensHub.h"

#include "engine/core/ServiceSlot.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PlayerRankings.h"
#include "screens/community/WhoList.h"

CommunityScreensHub& CommunityScreensHub::Instance()
{
    static CommunityScreensHub hub;
    return hub;
}

void CommunityScreensHub::SetWhoList(WhoList* list)
{
    who_ = list;
    UpdateInstallation();
}

void CommunityScreensHub::SetMail(MailWnd* mail)
{
    mail_ = mail;
    UpdateInstallation();
}

void CommunityScreensHub::SetBlitzSummary(BlitzSummaryWnd* summary)
{
    blitz_ = summary;
    UpdateInstallation();
}

void CommunityScreensHub::SetRankings(PlayerRankings* rankings)
{
    rankings_ = rankings;
    UpdateInstallation();
}

void CommunityScreensHub::KeepInstalled(bool on)
{
    kept_ = on;
    UpdateInstallation();
}

// Only a pointer equal to the given address is cleared, so an old screen closing late does not
// unregister a newer one of its kind. The address must be that of the registered pointer.
void CommunityScreensHub::Forget(const void* screen)
{
    if (screen == rankings_)
        rankings_ = nullptr;
    if (screen == who_)
        who_ = nullptr;
    if (screen == mail_)
        mail_ = nullptr;
    if (screen == blitz_)
        blitz_ = nullptr;
    UpdateInstallation();
}

void CommunityScreensHub::UpdateInstallation()
{
    if (kept_ || who_ || mail_ || blitz_ || rankings_)
        Brisk::ServiceSlot<CommunityScreens>::Install(this);
    else
        Brisk::ServiceSlot<CommunityScreens>::Remove(this);
}

void CommunityScreensHub::ShowRankings(const Rankings& rankings)
{
    if (rankings_)
        rankings_->ReadRankings(rankings);
}

void CommunityScreensHub::ShowWhoList(const std::vector<WhoEntry>& entries)
{
    if (who_)
        who_->ReadList(entries);
}

void CommunityScreensHub::ShowSpectatingState(uint32_t objectId, uint32_t state)
{
    // States above 1 are ignored.
    if (who_ && state <= 1)
        who_->OnPlayerStateChanged(objectId, static_cast<int32_t>(state));
}

void CommunityScreensHub::UpdateSeasonClock(const SeasonClock& clock)
{
    if (rankings_)
        rankings_->UpdateSeasonClock(clock, true);
}

void CommunityScreensHub::RequestInbox()
{
    if (mail_)
        mail_->RequestInboxNextTick();
}

void CommunityScreensHub::ShowInbox(const std::vector<Mail>& mails)
{
    if (mail_)
        mail_->ShowInbox(mails);
}

void CommunityScreensHub::ShowMailSendResult(uint8_t result)
{
    if (!mail_)
        return;
    // Result 3 reports success, 0 and 5 report failure, and other values leave the mail screen
    // untouched.
    if (result == 3)
        mail_->OnSendResult(true);
    else if (result == 0 || result == 5)
        mail_->OnSendResult(false);
}

void CommunityScreensHub::ShowBlitzSummary(bool open, const BlitzSummary& summary)
{
    if (!blitz_ && open) {
        // The server opens the summary for a minute; the opened screen registers itself.
        if (WindowCommands* commands = Brisk::ServiceSlot<WindowCommands>::Get())
            commands->HandleWindowCommand(ScreenHistoryEntry { .kind = BlitzSummaryWnd::kKind }, true);
        else
            Brisk::LogNotHandled("WindowCommands", "HandleWindowCommand");
        // blitz_ is tested again because the command may have registered a screen meanwhile. Only
        // a screen opened here gets the time limit; one that was already open keeps its own
        // setting. If none registered, the summary is dropped.
        if (blitz_)
            blitz_->SetDisplaySeconds(kServerDisplaySeconds);
    }
    if (blitz_)
        blitz_->ReadStats(summary);
}
