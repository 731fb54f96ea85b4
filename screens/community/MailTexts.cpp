#include "screens/community/MailTexts.h"

#include "engine/core/TimeText.h"
#include "screens/community/PlayerText.h"
#include "ui/text/RichTextMarkup.h"

namespace MailTexts {

std::string TimeText(uint32_t unixSeconds)
{
    return Brisk::FormatTimeText(static_cast<int64_t>(unixSeconds), Brisk::TimeTextOptions {});
}

std::string RowText(const Mail& mail)
{
    // Rows are plain rich text: a sender's or subject's tildes show as typed.
    return TimeText(mail.date) + " " + RichTextMarkup::Escape(mail.sender) + ": " + PlayerText::WithoutLinks(mail.subject);
}

std::string ReadText(const Mail& mail)
{
    return "~{green}~Subject:~{normal}~ " + PlayerText::WithoutLinks(mail.subject) + "\n~{green}~Date:~{normal}~ "
           + TimeText(mail.date) + "\n\n" + PlayerText::WithoutLinks(mail.body);
}

}  // namespace MailTexts
