#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a screen or a HUD window puts into the chat: a line of the client's own, a
// line of the message catalogue with its arguments, a server's message text held back
// and shown as it stands, or a chat command to the server as if typed in the chat bar. Whoever implements it keeps the "nobody there"
// answer: with no chat bar (or no connection for a command) the line is logged as
// not handled and goes nowhere.
class ChatLine {
public:
    virtual void AddLine(const std::string& text) = 0;
    virtual void AddCatalogLine(int32_t index, const std::vector<std::string>& args = {}) = 0;
    virtual void SendCommand(const std::string& text) = 0;
    // A message the server sent, shown as a plain chat message (not as a line of the
    // client's own).
    virtual void AddMessageText(const std::string& text) = 0;

protected:
    ~ChatLine() = default;
};
