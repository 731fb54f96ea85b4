#pragma once

#include "game/text/ChatMessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Game events (a kill, a death, a capture and the rest) as catalogue messages for
// the chat bar and as lines of the news log. The event kind picks the entry and
// reshapes the strings to the entry's placeholders; an unknown kind gives the
// generic entry. Never null, and never more text than a chat message holds.

// `strings` is reshaped in place, as the entry wants it.
std::unique_ptr<ChatMessage> MakeEventMessage(int kind, std::vector<std::string>& strings, bool variant);

// The news-log line of an event. The names are other players' and are escaped for
// the markup; the extra text is the caller's markup and goes in as it is.
std::string EventLogText(int kind, int64_t time, const std::string& firstName, const std::string& secondName, bool variant,
                         const std::string& extraText, float experienceLost);
