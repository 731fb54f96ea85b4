/*
 * Forwards each community message to the screen it concerns, looking that screen up on the host
 * when the message arrives and keeping no pointer between calls. A null lookup means the screen is
 * closed and the message is dropped. Only the blitz summary can open its own screen first; the
 * others need theirs to be open already.
 */
#include "shell/screens/CommunityAnswers.h"

#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PlayerRankings.h"
#include "screens/community/WhoList.h"
#include "shell/screens/ScreenHost.h"

CommunityAnswers::CommunityAnswers(ScreenHost& screens)
    : screens_(screens)
    , installed_(*this)
{
}

void CommunityAnswers::ShowRankings(const Rankings& rankings)
{
    if (PlayerRankings* open = screens_.OpenScreen<PlayerRankings>(ScreenKind::Rankings))
        open->ReadRankings(rankings);
}

void CommunityAnswers::ShowWhoList(const std::vector<WhoEntry>& entries)
{
    if (WhoList* open = screens_.OpenScreen<WhoList>(ScreenKind::WhoList))
        open->ReadList(entries);
}

void CommunityAnswers::ShowSpectatingState(uint32_t objectId, uint32_t state)
{
    // Only 0 and 1 are passed on; a larger value such as 2 is dropped even with the list open,
    // which also keeps the cast to a signed number within range.
    if (WhoList* open = screens_.OpenScreen<WhoList>(ScreenKind::WhoList); open && state <= 1)
        open->OnPlayerStateChanged(objectId, static_cast<int32_t>(state));
}

void CommunityAnswers::UpdateSeasonClock(const SeasonClock& clock)
{
    if (PlayerRankings* open = screens_.OpenScreen<PlayerRankings>(ScreenKind::Rankings))
        open->UpdateSeasonClock(clock, true);
}

void CommunityAnswers::RequestInbox()
{
    if (MailWnd* open = screens_.OpenScreen<MailWnd>(ScreenKind::Mail))
        open->RequestInboxNextTick();
}

void CommunityAnswers::ShowInbox(const std::vector<Mail>& mails)
{
    if (MailWnd* open = screens_.OpenScreen<MailWnd>(ScreenKind::Mail))
        open->ShowInbox(mails);
}

void CommunityAnswers::ShowMailSendResult(uint8_t result)
{
    MailWnd* open = screens_.OpenScreen<MailWnd>(ScreenKind::Mail);
    if (!open)
        return;
    // 3 reports true, 0 and 5 report false, and another code, such as 1, leaves the mail screen
    // untold.
    if (result == 3)
        open->OnSendResult(true);
    else if (result == 0 || result == 5)
        open->OnSendResult(false);
}

void CommunityAnswers::ShowBlitzSummary(bool open, const BlitzSummary& summary)
{
    BlitzSummaryWnd* shown = screens_.OpenScreen<BlitzSummaryWnd>(ScreenKind::BlitzSummary);
    if (!shown && open) {
        // The server opens the summary for a minute.
        screens_.Open(ScreenKind::BlitzSummary);
        // Looked up again because the opening may have left no such screen. The display time is
        // set only on this path, so a summary that was already open just gets the new figures.
        shown = screens_.OpenScreen<BlitzSummaryWnd>(ScreenKind::BlitzSummary);
        if (shown)
            shown->SetDisplaySeconds(kServerDisplaySeconds);
    }
    if (shown)
        shown->ReadStats(summary);
}
