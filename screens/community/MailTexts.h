#pragma once

#include "protocol/roles/CommunityScreens.h"

#include <cstddef>
#include <string>

// The mail screen's texts, pure: a message's sending time in the game's default style
// in local time ("03:07PM Dec. 13"), its inbox row, and the read view's text with the
// sender's subject and body cleared of link markup (another player wrote them).
namespace MailTexts {

constexpr size_t kMostInbox = 100;

std::string TimeText(uint32_t unixSeconds);
std::string RowText(const Mail& mail);
std::string ReadText(const Mail& mail);

}  // namespace MailTexts
