#pragma once

#include <cstdint>
#include <string>

class ChatMessage;

// The chat bar of the in-space session as the message handlers see it: it takes
// finished lines. The HUD installs it while the session's chat bar exists; with
// none installed there is no session, and a handler logs the line as not handled.
class ChatDisplay {
public:
    virtual void AddMessage(const ChatMessage& message) = 0;
    // A text with the category flags it came with (a player's line, a scan block).
    virtual void AddText(int32_t flags, const std::string& text) = 0;

protected:
    ~ChatDisplay() = default;
};
