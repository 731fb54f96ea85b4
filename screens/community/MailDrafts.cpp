/*
 * Holds the mail screen's compose texts and discarded bodies in one program-wide object. The
 * history is a queue: AddToHistory appends at the back, TakeOldest removes from the front.
 */
#include "screens/community/MailDrafts.h"

MailDrafts& MailDrafts::Program()
{
    static MailDrafts drafts;
    return drafts;
}

void MailDrafts::AddToHistory(const std::string& text)
{
    if (text.empty())
        return;
    // Trims to 99 to leave room for the new text: 100 held, one dropped, 100 again.
    for (size_t dropped = 0; history_.size() > kMostHistory - 1 && dropped < kMostDropsPerAdd; ++dropped)
        history_.pop_front();
    if (!history_.empty() && history_.back() == text)
        return;
    history_.push_back(text);
}

bool MailDrafts::TakeOldest(std::string& text)
{
    if (history_.empty())
        return false;
    text = std::move(history_.front());
    history_.pop_front();
    return true;
}

void MailDrafts::ClearCompose()
{
    recipient.clear();
    subject.clear();
    body.clear();
}

void MailDrafts::Reset()
{
    ClearCompose();
    readTab = true;
    history_.clear();
}
