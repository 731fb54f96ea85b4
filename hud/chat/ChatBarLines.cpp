/*
 * Carries chat lines to the tabs, the session's store and the chat log. AddLine stamps a new line,
 * appends it to the store, writes it to the log or keeps it there, and DistributeLine hands it to
 * the tabs whose filter matches. While a replay is pending, new lines go to the store alone, and
 * ReplayStep, driven by Tick, reaches them in order. Log failures return as system lines through
 * AddLine, with logFailing_ ending the loop this would cause.
 */
#include "client/settings/ClientOptions.h"
#include "engine/core/Clock.h"
#include "game/text/ChatMessage.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/chat/ChatReply.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ScrollBarWnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

// The lines of the chat bar: adding, showing in the tabs, the replay of the session's
// kept lines and the chat log.

int64_t ChatBar::Now() const
{
    return setup_.wallClock ? setup_.wallClock() : static_cast<int64_t>(std::time(nullptr));
}

std::string ChatBar::TimeStamp(int64_t wallSeconds)
{
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm parts {};
    if (!gmtime_r(&t, &parts))
        return "~{lightgray}~[--:--:--] ";
    // Hours 0 and 12 both show as 12: 00:30:00 and 12:30:00 give the same stamp, and 13:05:09
    // gives 01:05:09.
    const int hour = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "~{lightgray}~[%02d:%02d:%02d] ", hour, parts.tm_min, parts.tm_sec);
    return text;
}

void ChatBar::AddMessage(const ChatMessage& message)
{
    AddLine(message.Text(), message.Flags(), false);
}

void ChatBar::AddSystemText(const std::string& text)
{
    AddLine(text, kSystemFlags, false);
}

int32_t ChatBar::AddLine(const std::string& original, int32_t flags, bool replay)
{
    // A shout has bits 0x2000000 and 0x10000 set and the system bit 0x1000000 clear, so 0x2010000
    // is a shout and 0x3010000 is not. A refused shout returns before the store and the log see
    // it.
    const bool shout = (flags & kShoutMask) == kShoutFlags;
    if (shout && setup_.options && !setup_.options->receiveShouts)
        return 0;
    // A replayed line is stored as it was shown, stamp and all.
    const std::string text = replay ? original : "~{normal}~" + original;
    const std::string stamped = replay ? original : TimeStamp(Now()) + text;
    const bool stamps = setup_.options && setup_.options->chatTimeStamps && !suppressStamps_;
    const std::string& shown = stamps ? stamped : text;
    if (!replay) {
        store_->Append(shown, flags);
        // Showing the line now would put it ahead of older lines still waiting; the replay finds
        // it at the end of the store.
        if (replayPending_)
            return 0;
        // The log gets the stamped text even when the player has stamps switched off on screen.
        if (setup_.options && setup_.options->saveChatLog)
            WriteChatLog(true, stamped);
        else
            log_.Keep(stamped);
    }
    const int32_t added = DistributeLine(shown, flags, shout ? kShoutWrapLimit : kWrapLimit);
    CaptureReplyName(original, flags);
    return added;
}

int32_t ChatBar::DistributeLine(const std::string& text, int32_t flags, int32_t wrapLimit)
{
    int32_t shown = 0;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const Tab& tab = tabs_[i];
        // Filter -1 takes every line, even one with no flags set; other filters need at least one
        // bit in common.
        if (tab.filter != -1 && (tab.filter & flags) == 0)
            continue;
        AddToTab(static_cast<int32_t>(i), text, wrapLimit, shown);
    }
    return shown;
}

void ChatBar::AddToTab(int32_t index, const std::string& text, int32_t wrapLimit, int32_t& shown)
{
    Tab& tab = tabs_[static_cast<size_t>(index)];
    tab.texts.emplace_back(text, wrapLimit);
    if (!tab.view)
        return;
    // Must be read before the text is added, since the new lines move the bottom. A player who has
    // scrolled up is not pulled down.
    const bool atBottom = IsTabAtBottom(index);
    // Trimming lays out all the remaining texts again, so it waits for twice the limit: the 1001st
    // text cuts the tab to 500, and the next 500 are added cheaply.
    if (tab.texts.size() > 2 * kMostTabLines) {
        // The newest line is laid out with the rest; it counts as one.
        TrimTab(tab);
        if (index == currentTab_)
            shown = 1;
    } else {
        const int32_t added = tab.view->AddText(text, 0, false, false, wrapLimit, true, true);
        if (index == currentTab_)
            shown = added;
    }
    if (tab.scrollBar)
        tab.scrollBar->SetRange(tab.view->GetLineCount(), tab.view->GetVisibleLines(), std::max(1, tab.view->GetLineHeight()), false);
    if (atBottom) {
        tab.view->SetScrollFraction(1.0f);
        if (tab.scrollBar)
            tab.scrollBar->ScrollToEnd();
    }
    // A hidden tab is drawn when it is chosen.
    if (index == currentTab_)
        tab.view->RenderText();
    if (tab.scrollBar)
        tab.scrollBar->Invalidate();
}

// The caller must have checked tab.view. The scroll position is saved first because the view is
// emptied and filled again.
void ChatBar::TrimTab(Tab& tab)
{
    while (tab.texts.size() > kMostTabLines)
        tab.texts.pop_front();
    const int32_t scroll = tab.view->GetScrollPos();
    tab.view->Clear(false);
    for (const auto& [text, limit] : tab.texts)
        tab.view->AddText(text, 0, false, false, limit, true, true);
    tab.view->SetScrollPos(scroll);
}

bool ChatBar::CaptureReplyName(const std::string& text, int32_t flags)
{
    const std::optional<std::string> sender = ChatReply::SenderOfTell(text, flags);
    if (!sender || !entry_)
        return false;
    entry_->SetReplyName(*sender);
    return true;
}

// --- replay

void ChatBar::SetPendingUpdate(bool fromStart)
{
    replayPending_ = true;
    // Without fromStart the replay goes on from where the last one stopped.
    if (fromStart)
        replayCursor_ = store_->FirstSequence();
}

void ChatBar::ReplayStep()
{
    const int64_t start = Brisk::GetTickMs();
    suppressStamps_ = true;
    while (replayPending_) {
        // The store may have dropped old lines since the last step; the cursor then skips to the
        // oldest one left.
        if (replayCursor_ < store_->FirstSequence())
            replayCursor_ = store_->FirstSequence();
        const ChatLineStore::Line* line = store_->Find(replayCursor_);
        if (!line) {
            replayPending_ = false;
            break;
        }
        const ChatLineStore::Line copy = *line;
        ++replayCursor_;
        AddLine(copy.text, copy.flags, true);
        if (replayCursor_ >= store_->EndSequence()) {
            replayPending_ = false;
            break;
        }
        // Checked after a line is shown, so each step makes progress even if one line uses up the
        // whole budget.
        if (Brisk::GetTickMs() - start >= kReplayBudgetMs)
            break;
    }
    suppressStamps_ = false;
}

void ChatBar::Tick(double seconds)
{
    Wnd::Tick(seconds);
    if (replayPending_)
        ReplayStep();
    log_.Tick(seconds);
}

// --- chat log

void ChatBar::ReportLogFailure()
{
    // Said once per failure streak: the report is itself a line that would be logged.
    if (logFailing_)
        return;
    // Set before the report is added: the report may itself fail to be logged and come back here,
    // where the flag stops it.
    logFailing_ = true;
    AddSystemText("~{red}~" + RichTextMarkup::Escape(log_.LastError()));
}

void ChatBar::RefreshNames()
{
    if (!setup_.currentNames)
        return;
    // The callback changes the setup's own name fields in place, and the log then gets the same
    // values.
    setup_.currentNames(setup_.characterName, setup_.galaxyName);
    log_.SetNames(setup_.characterName, setup_.galaxyName);
}

bool ChatBar::WriteChatLog(bool single, const std::string& line)
{
    RefreshNames();
    const bool written = single ? log_.WriteLine(line) : log_.WriteKept();
    if (!written) {
        ReportLogFailure();
        return false;
    }
    // A success ends the streak, so the next failure is reported again.
    logFailing_ = false;
    if (!single) {
        ChatMessage message;
        message.FromCatalogArgs(kSavedLogMessage, {RichTextMarkup::Escape(log_.Path())});
        AddMessage(message);
    }
    return true;
}
